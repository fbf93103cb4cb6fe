/*
 * Fetches one URL with libcurl, blocking the calling thread until the transfer ends. HttpGet hands
 * the callbacks a transfer record on its own stack, through which they reach the answer, the size
 * limit and the cancel flag. Either callback can stop the transfer by its return value, and
 * HttpGet then works out the outcome from curl's code and the record.
 */
#include "imagery/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "imagery/gdal_environment.h"

namespace {

struct SCurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// One handle per thread, so connections to a tile server are kept between tiles.
CURL* ThreadHandle() {
  static std::once_flag once;
  // Done once, before the first handle exists, because libcurl's global set-up is not thread-safe
  // in every build.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  thread_local std::unique_ptr<CURL, SCurlDeleter> handle(curl_easy_init());
  return handle.get();
}

struct STransfer {
  SHttpAnswer* answer;
  std::size_t largest;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<STransfer*>(user);
  const std::size_t n = size * count;
  // Tested before copying, so the body never exceeds the limit: with 900 bytes held and a limit of
  // 1000, 100 more fit and 101 end the transfer.
  if (transfer->answer->body.size() + n > transfer->largest) {
    transfer->tooLarge = true;
    return 0;
  }
  transfer->answer->body.insert(transfer->answer->body.end(), data, data + n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which HttpGet reports as
  // cancelled.
  return static_cast<STransfer*>(user)->cancelled->load() ? 1 : 0;
}

}  // namespace

SHttpAnswer HttpGet(const std::string& url, const SHttpLimits& limits,
                    const std::atomic<bool>& cancelled) {
  SHttpAnswer answer;
  CURL* curl = ThreadHandle();
  if (!curl) {
    answer.reason = "the network library cannot start";
    return answer;
  }
  // Drops the previous request's options, including pointers to its finished transfer record, but
  // keeps the open connections.
  curl_easy_reset(curl);
  STransfer transfer{&answer, limits.largestBody, false, &cancelled};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, ImageryUserAgent().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Keeps curl from using signals for its timeouts, which do not go well with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Progress reports are off by default; without this line OnProgress would not run and the cancel
  // flag would go unread.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    // Any HTTP status counts as answered, a 404 too, so the caller has to look at the status.
    answer.outcome = HttpOutcome::Answered;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    answer.outcome = HttpOutcome::Cancelled;
  } else if (transfer.tooLarge) {
    answer.reason = "the server sent more than a tile can be";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    answer.reason = "the server did not answer in time";
  } else {
    answer.reason = curl_easy_strerror(code);
  }
  // A transfer that broke off may have left part of a body behind.
  if (answer.outcome != HttpOutcome::Answered) answer.body.clear();
  return answer;
}
