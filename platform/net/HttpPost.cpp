/*
 * Performs one blocking POST on a libcurl easy handle made for the call. httpPost reads the
 * settings, builds the header list, lets setOptions wire everything up and runs the transfer,
 * during which receive appends the answer's bytes. Errors come from two places, the receive
 * callback and libcurl's result code, and httpPost merges them into the answer's one error field.
 */
#include "platform/net/HttpPost.h"

#include "platform/net/CurlSetup.h"
#include "platform/net/InternetError.h"
#include "platform/net/NetSettings.h"

#include <memory>
#include <new>

namespace {

struct EasyCloser {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCloser {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Where receive puts the body, and the most bytes it may hold. It must outlive the transfer, as
// libcurl keeps only its address.
struct Receiver {
    HttpPostAnswer* answer;
    std::uint64_t cap;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* self)
{
    auto* r = static_cast<Receiver*>(self);
    const std::size_t n = size * count;
    // The size held never exceeds the cap, so the subtraction cannot wrap. With a cap of 100 and
    // 90 bytes held, 10 more are taken and 11 are refused.
    if (n > r->cap - r->answer->bytes.size()) {
        r->answer->error = ERROR_FILE_TOO_LARGE;
        // A return other than n makes libcurl end the transfer.
        return 0;
    }
    try {
        r->answer->bytes.insert(r->answer->bytes.end(), data, data + n);
    } catch (const std::bad_alloc&) {
        r->answer->error = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    return n;
}

// The header lines, with "Expect:" turned off: the body goes at once rather
// than after a wait for "100 Continue" that a plain server never sends.
std::unique_ptr<curl_slist, ListCloser> headerList(const std::vector<std::string>& lines)
{
    curl_slist* list = nullptr;
    for (const std::string& line : lines) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        // A failed append leaves the old list as it was, still to be freed here.
        if (!longer) {
            curl_slist_free_all(list);
            return nullptr;
        }
        list = longer;
    }
    curl_slist* longer = curl_slist_append(list, "Expect:");
    if (!longer)
        curl_slist_free_all(list);
    return std::unique_ptr<curl_slist, ListCloser>(longer);
}

bool setOptions(CURL* easy, const HttpPostRequest& request, curl_slist* headers, Receiver& receiver,
    const NetSettings& settings)
{
    // A stall is less than one byte a second for the whole time-out.
    const long stallSeconds = static_cast<long>((settings.timeoutMs + 999) / 1000);
    // Rounding up keeps a time-out under a second from becoming 0, which would turn the stall
    // check off: 1500 ms gives 2 seconds, 30000 ms gives 30. libcurl copies the URL and agent
    // strings but neither the body nor the header list, so both must live until the transfer is
    // over. The empty proxy overrides the environment's proxies.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.timeoutMs)) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_POST, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()))
            == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEDATA, &receiver) == CURLE_OK;
    if (ok && !request.agent.empty())
        ok = curl_easy_setopt(easy, CURLOPT_USERAGENT, request.agent.c_str()) == CURLE_OK;
    return ok;
}

} // namespace

HttpPostAnswer httpPost(const HttpPostRequest& request)
{
    HttpPostAnswer answer;
    const NetSettings settings = readNetSettings();
    std::unique_ptr<CURL, EasyCloser> easy(curlReady() ? curl_easy_init() : nullptr);
    auto headers = headerList(request.headers);
    Receiver receiver { &answer, settings.maxBodyBytes };
    if (!easy || !headers || !setOptions(easy.get(), request, headers.get(), receiver, settings)) {
        answer.error = ERROR_INTERNET_INTERNAL_ERROR;
        return answer;
    }
    const CURLcode code = curl_easy_perform(easy.get());
    if (code == CURLE_OPERATION_TIMEDOUT) {
        answer.error = ERROR_INTERNET_TIMEOUT;
    } else if (code != CURLE_OK && !answer.error) {
        // When receive refused data, its error is already set and says more than libcurl's write
        // error would.
        answer.error = internetErrorOf(code);
    }
    if (answer.error) {
        // Part of a body may have arrived before the failure; it is not handed out.
        answer.bytes.clear();
        return answer;
    }
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    return answer;
}
