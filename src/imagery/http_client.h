#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How long a request may take, and how much it may bring.
struct SHttpLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{20000};
  std::size_t largestBody = 8 * 1024 * 1024;
};

enum class HttpOutcome {
  // An answer came, whatever its status.
  Answered,
  // No connection, a timeout, a body over the limit: the reason says which.
  Failed,
  Cancelled,
};

struct SHttpAnswer {
  HttpOutcome outcome = HttpOutcome::Failed;
  long status = 0;
  std::vector<std::uint8_t> body;
  std::string reason;
};

// Fetches a URL over HTTP or HTTPS with our User-Agent, following a few redirects, within the
// limits; the flag gives up at once. Safe to call from several threads, each keeping its own
// connection.
SHttpAnswer HttpGet(const std::string& url, const SHttpLimits& limits,
                    const std::atomic<bool>& cancelled);
