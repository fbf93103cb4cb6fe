/*
 * Serves PNG tiles cut from a GDAL raster over HTTP on the loopback address, and can also fail,
 * send garbage or stall, as the first path segment asks. The constructor binds a socket and starts
 * one accepting thread; each accepted connection gets its own thread, which reads one request,
 * sends one answer and closes. One mutex guards the list of those threads, the recorded User-Agent
 * values and the use of the raster. The loops watch the stopping flag, so the destructor can join
 * the threads before it closes the listener.
 */
#include "tile_server.h"

#include <arpa/inet.h>
#include <gdal_priv.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "raster_fixture.h"

namespace {

// Every wait of the server ends by itself.
constexpr int kPollMilliseconds = 50;
constexpr auto kRequestDeadline = std::chrono::seconds(5);

// The name is matched case-sensitively at the start of a line, and the first match wins. An absent
// header gives an empty string, just like an empty value.
std::string HeaderValue(const std::string& request, const std::string& name) {
  std::istringstream lines(request);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.size() > name.size() + 1 && line.compare(0, name.size(), name) == 0 &&
        line[name.size()] == ':') {
      // getline splits at the line feed, so the carriage return of the CRLF is still there to
      // trim.
      std::string value = line.substr(name.size() + 1);
      while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      return value;
    }
  }
  return {};
}

std::string Response(int status, const std::string& type, const std::string& body) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
                     "\r\nContent-Type: " + type +
                     "\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n";
  return head + body;
}

}  // namespace

CTestTileServer::CTestTileServer(GDALDataset& raster, int zoom, int firstX, int firstY)
    : raster(raster), zoom(zoom), firstX(firstX), firstY(firstY) {
  listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below reads back which one.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener < 0 ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 64) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // After a failure listener is -1, which IsListening reports, and no thread has started, so the
    // destructor finds nothing to join or close.
    if (listener >= 0) ::close(listener);
    listener = -1;
    return;
  }
  port = ntohs(address.sin_port);
  acceptor = std::thread([this] { Accept(); });
}

CTestTileServer::~CTestTileServer() {
  stopping = true;
  // The acceptor must end first: it is the thread that adds to connections, so afterwards the
  // vector can be walked without the mutex. Holding the mutex here would deadlock with a Serve
  // that waits for it.
  if (acceptor.joinable()) acceptor.join();
  for (std::thread& t : connections) t.join();
  if (listener >= 0) ::close(listener);
}

std::string CTestTileServer::Template(const std::string& behaviour) const {
  return "http://127.0.0.1:" + std::to_string(port) + "/" + behaviour + "/{z}/{x}/{y}.png";
}

std::vector<std::string> CTestTileServer::UserAgents() const {
  std::lock_guard lock(mutex);
  return userAgents;
}

void CTestTileServer::Accept() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
    const int connection = ::accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(mutex);
    connections.emplace_back([this, connection] { Serve(connection); });
  }
}

void CTestTileServer::Serve(int connection) {
  std::string request;
  const auto deadline = std::chrono::steady_clock::now() + kRequestDeadline;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && !stopping &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{connection, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  // The path lies between the first two spaces of "GET /ok/18/5/7.png HTTP/1.1". With no space at
  // all, start + 1 wraps to 0, the second search fails too, and the connection closes unanswered.
  const auto start = request.find(' ');
  const auto end = request.find(' ', start + 1);
  if (start != std::string::npos && end != std::string::npos) {
    {
      // The inner block releases the mutex before Answer, which locks it again; std::mutex is not
      // recursive.
      std::lock_guard lock(mutex);
      userAgents.push_back(HeaderValue(request, "User-Agent"));
    }
    const std::string answer = Answer(request.substr(start + 1, end - start - 1));
    std::size_t sent = 0;
    while (sent < answer.size() && !stopping) {
      // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
      // up into an error instead of a SIGPIPE that would end the test process.
      const ssize_t n =
          ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
  }
  ::close(connection);
}

std::string CTestTileServer::Answer(const std::string& path) {
  char behaviour[32] = {0};
  int z = 0, x = 0, y = 0;
  if (std::sscanf(path.c_str(), "/%31[a-z]/%d/%d/%d.png", behaviour, &z, &x, &y) != 4) {
    return Response(400, "text/plain", "bad request");
  }
  const std::string kind = behaviour;
  if (kind == "fail") return Response(500, "text/plain", "broken");
  if (kind == "garbage") return Response(200, "image/png", std::string(700, '\x5a') + "not a png");
  if (kind == "slow") {
    const auto until = std::chrono::steady_clock::now() + slowDelay.load();
    // Sleeps in short steps without the mutex, so other requests go on and the destructor need not
    // wait out the delay.
    while (!stopping && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Must come before the shift below, which is undefined for a negative count.
  if (z > zoom || z < 0) return Response(404, "text/plain", "no tile");
  const int scale = 1 << (zoom - z);
  // With zoom 18, z 17, x 5 and firstX 8, scale is 2 and the tile starts at (10 - 8) * 256 = 512
  // and spans 512 raster pixels.
  const double x0 = (static_cast<double>(x) * scale - firstX) * 256;
  const double y0 = (static_cast<double>(y) * scale - firstY) * 256;
  const double size = 256.0 * scale;
  // A GDAL dataset must not be used by several threads at once, so requests take turns here.
  std::lock_guard lock(mutex);
  if (x0 < 0 || y0 < 0 || x0 + size > raster.GetRasterXSize() ||
      y0 + size > raster.GetRasterYSize()) {
    return Response(404, "text/plain", "no tile");
  }
  const std::vector<std::uint8_t> png = TileOfRaster(raster, x0, y0, size);
  return Response(200, "image/png", std::string(png.begin(), png.end()));
}
