#pragma once

// An HTTP body read as a URL stream: a libcurl easy handle in a multi handle
// of its own, driven by the reading thread, so that a read returns as soon as
// its bytes arrived while the rest is still coming. Only "http" is spoken;
// at most five redirects are followed, never into another scheme; only a 2xx
// final status gives data. Owned by its URL handle; open, read and skip from
// one thread at a time, abort from any thread.

#include "platform/net/NetSettings.h"
#include "platform/net/UrlStream.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class HttpStream final : public UrlStream {
public:
    struct Options {
        std::string agent;
        // Direct: no proxy, whatever the environment says; otherwise the
        // environment's proxy settings.
        bool direct = true;
        NetSettings settings;
    };

    // Null when libcurl cannot make its handles.
    static std::unique_ptr<HttpStream> create(const Options& options);
    ~HttpStream() override;
    HttpStream(const HttpStream&) = delete;
    HttpStream& operator=(const HttpStream&) = delete;

    // Sends the request and waits for the headers of the final response.
    // 0, or the error (a status outside 2xx is ERROR_FILE_NOT_FOUND).
    DWORD open(const std::string& url);
    // A body that ends before the Content-Length sent fails, as does one
    // above the size cap or a stall longer than the time-out.
    DWORD read(BYTE* buffer, std::size_t count, std::size_t* got) override;
    void abort() override;

private:
    struct MultiCloser {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    struct EasyCloser {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };

    HttpStream() = default;
    bool setOptions(const std::string& url);
    template<typename Ready>
    DWORD driveUntil(Ready ready);
    void collectDone();
    DWORD fail(DWORD error);
    bool hasPending() const { return m_pendingOffset < m_pending.size(); }

    static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t bodyCallback(char* data, std::size_t size, std::size_t count, void* self);
    std::size_t onHeader(std::string_view line);
    std::size_t onBody(const char* data, std::size_t size);

    Options m_options;
    std::unique_ptr<CURLM, MultiCloser> m_multi;
    std::unique_ptr<CURL, EasyCloser> m_easy;
    bool m_added = false;

    // Bytes that arrived and are not read yet.
    std::vector<BYTE> m_pending;
    std::size_t m_pendingOffset = 0;
    bool m_paused = false;

    bool m_sawLocation = false;
    bool m_headersDone = false;
    bool m_finished = false;
    DWORD m_error = 0;
    std::uint64_t m_received = 0;
    // When bytes last arrived, or the current wait began.
    DWORD m_lastActivity = 0;
    std::atomic<bool> m_aborted { false };
};
