/*
 * Runs a libcurl transfer from inside the calls that need it: open drives it to the end of the
 * final response's headers, read until bytes are pending, both through driveUntil. During this,
 * libcurl calls onHeader and onBody on the same thread; they mark the headers done, fill m_pending
 * or record an error, and collectDone notes the end. The first error stays in m_error and fails
 * later reads. Another thread may only call abort, which touches just the atomic flag and the
 * multi handle's wake-up, so the other fields need no lock.
 */
#include "platform/net/HttpStream.h"

#include "platform/base/Clock.h"
#include "platform/net/CaseInsensitive.h"
#include "platform/net/CurlSetup.h"
#include "platform/net/InternetError.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr long kMaxRedirects = 5;
// Beyond this many unread bytes the transfer pauses until the reader catches up.
constexpr std::size_t kMaxPendingBytes = 256 * 1024;

} // namespace

std::unique_ptr<HttpStream> HttpStream::create(const Options& options)
{
    if (!curlReady())
        return nullptr;
    std::unique_ptr<HttpStream> stream(new (std::nothrow) HttpStream);
    if (!stream)
        return nullptr;
    stream->m_options = options;
    stream->m_multi.reset(curl_multi_init());
    stream->m_easy.reset(curl_easy_init());
    if (!stream->m_multi || !stream->m_easy)
        return nullptr;
    return stream;
}

HttpStream::~HttpStream()
{
    // The easy handle must leave the multi handle before the members' closers clean up either of
    // them.
    if (m_added)
        curl_multi_remove_handle(m_multi.get(), m_easy.get());
}

bool HttpStream::setOptions(const std::string& url)
{
    CURL* easy = m_easy.get();
    const NetSettings& settings = m_options.settings;
    // MAXFILESIZE refuses a body whose announced length is above the cap; onBody counts the bytes
    // for those that announce none. Both end as ERROR_FILE_TOO_LARGE.
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http") == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.timeoutMs)) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes)) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpStream::headerCallback) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_HEADERDATA, this) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpStream::bodyCallback) == CURLE_OK
        && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    if (ok && !m_options.agent.empty())
        ok = curl_easy_setopt(easy, CURLOPT_USERAGENT, m_options.agent.c_str()) == CURLE_OK;
    // An empty proxy turns off the environment's proxies.
    if (ok && m_options.direct)
        ok = curl_easy_setopt(easy, CURLOPT_PROXY, "") == CURLE_OK;
    return ok;
}

DWORD HttpStream::open(const std::string& url)
{
    // A stream carries one request; a second open is refused and leaves the first as it was.
    if (m_added)
        return ERROR_INVALID_PARAMETER;
    if (!setOptions(url) || curl_multi_add_handle(m_multi.get(), m_easy.get()) != CURLM_OK)
        return fail(ERROR_INTERNET_INTERNAL_ERROR);
    m_added = true;
    const DWORD error = driveUntil([this] { return m_headersDone; });
    // A body that fails once the headers are in fails the reads.
    return m_headersDone ? 0 : error;
}

DWORD HttpStream::read(BYTE* buffer, std::size_t count, std::size_t* got)
{
    *got = 0;
    if (m_aborted)
        return fail(ERROR_INTERNET_OPERATION_CANCELLED);
    // A recorded error comes before bytes still pending, so those are no longer handed out.
    if (m_error || !m_added)
        return m_error ? m_error : ERROR_INVALID_PARAMETER;
    std::size_t done = 0;
    // Waits until count bytes are copied or the body ends, so a short count with result 0 means
    // the end. On an error midway *got stays 0, whatever was copied.
    while (done < count) {
        if (!hasPending()) {
            if (DWORD error = driveUntil([this] { return hasPending(); }))
                return error;
            if (!hasPending())
                break; // the body ended
        }
        const std::size_t n = std::min(count - done, m_pending.size() - m_pendingOffset);
        std::memcpy(buffer + done, m_pending.data() + m_pendingOffset, n);
        m_pendingOffset += n;
        done += n;
        // Once all is read the buffer restarts at offset 0; until then, read bytes stay in front
        // and only the offset moves.
        if (!hasPending()) {
            m_pending.clear();
            m_pendingOffset = 0;
        }
    }
    *got = done;
    return 0;
}

void HttpStream::abort()
{
    // The flag is set before the wake-up, so that the woken loop finds it. curl_multi_wakeup is
    // the multi call that other threads may make.
    m_aborted = true;
    curl_multi_wakeup(m_multi.get());
}

// Performs the transfer, waiting in curl_multi_poll between steps, until
// ready() holds, the transfer ends, it fails, it stalls for the time-out or
// it is aborted. Returns the stream's error.
template<typename Ready>
DWORD HttpStream::driveUntil(Ready ready)
{
    const DWORD timeout = m_options.settings.timeoutMs;
    // The wait starts afresh, so time the caller spent between reads does not count as a stall.
    m_lastActivity = GetTickCount();
    while (!m_error && !m_finished && !ready()) {
        if (m_aborted)
            return fail(ERROR_INTERNET_OPERATION_CANCELLED);
        if (m_paused && !hasPending()) {
            // Cleared before the transfer resumes, since resuming may call onBody at once, and
            // that may pause again.
            m_paused = false;
            curl_easy_pause(m_easy.get(), CURLPAUSE_CONT);
        }
        int running = 0;
        if (curl_multi_perform(m_multi.get(), &running) != CURLM_OK)
            return fail(ERROR_INTERNET_INTERNAL_ERROR);
        collectDone();
        if (m_error || m_finished || ready())
            break;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        const DWORD idle = GetTickCount() - m_lastActivity;
        if (idle >= timeout)
            return fail(ERROR_INTERNET_TIMEOUT);
        // idle is below timeout here, so the wait is positive and ends when the stall limit is
        // due, unless traffic or abort ends it sooner.
        if (curl_multi_poll(m_multi.get(), nullptr, 0, static_cast<int>(timeout - idle), nullptr) != CURLM_OK)
            return fail(ERROR_INTERNET_INTERNAL_ERROR);
    }
    return m_error;
}

void HttpStream::collectDone()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        m_finished = true;
        // A callback that refused the transfer has said why.
        if (!m_error)
            m_error = internetErrorOf(message->data.result);
        // A transfer that ends well but never completed the headers of a 2xx response has nothing
        // to read.
        if (!m_error && !m_headersDone)
            m_error = ERROR_HTTP_INVALID_SERVER_RESPONSE;
    }
}

DWORD HttpStream::fail(DWORD error)
{
    // Keeps the first error, so the result may differ from the one passed in.
    if (!m_error)
        m_error = error;
    return m_error;
}

std::size_t HttpStream::headerCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    return static_cast<HttpStream*>(self)->onHeader(std::string_view(data, size * count));
}

std::size_t HttpStream::bodyCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    return static_cast<HttpStream*>(self)->onBody(data, size * count);
}

// Each response's header lines, the redirects' included; the empty line
// ends one response's headers.
std::size_t HttpStream::onHeader(std::string_view line)
{
    m_lastActivity = GetTickCount();
    if (startsWithNoCase(line, "HTTP/")) {
        // Each status line starts a new response, so a Location from the previous one must not
        // count.
        m_sawLocation = false;
        return line.size();
    }
    if (startsWithNoCase(line, "Location:")) {
        m_sawLocation = true;
        return line.size();
    }
    if (line != "\r\n" && line != "\n")
        return line.size();
    long status = 0;
    curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // A 100, or a 302 with a Location, lets the transfer go on to the next response. A 302 without
    // one, a 304 or a 404 falls through to the error below.
    if (status < 200 || (status >= 300 && status < 400 && m_sawLocation))
        return line.size(); // an interim response, or a redirect that libcurl follows or refuses
    if (status < 300) {
        m_headersDone = true;
        return line.size();
    }
    m_error = ERROR_FILE_NOT_FOUND;
    return 0;
}

std::size_t HttpStream::onBody(const char* data, std::size_t size)
{
    if (!m_headersDone) {
        m_error = ERROR_FILE_NOT_FOUND; // the body of a response that gives no data
        return 0;
    }
    // Tested before the append, so the pending bytes can pass the limit by one delivery. libcurl
    // keeps a paused delivery and hands it over again later, which is why it is not yet counted in
    // m_received. driveUntil resumes only when everything pending is read.
    if (m_pending.size() - m_pendingOffset >= kMaxPendingBytes) {
        m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // m_received never passes the cap, so this cannot wrap.
    if (size > m_options.settings.maxBodyBytes - m_received) {
        m_error = ERROR_FILE_TOO_LARGE;
        return 0;
    }
    m_lastActivity = GetTickCount();
    try {
        m_pending.insert(m_pending.end(), data, data + size);
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    m_received += size;
    return size;
}
