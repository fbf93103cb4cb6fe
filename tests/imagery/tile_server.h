#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GDALDataset;

// An HTTP tile server on 127.0.0.1 for the tests, on a port of its own. Its paths begin with a
// behaviour: /ok/{z}/{x}/{y}.png serves the tiles of a Web Mercator raster (its own zoom and the
// coarser ones averaged, 404 outside it), /slow/ the same after a delay, /fail/ answers 500,
// /garbage/ answers 200 with bytes that are no image.
class CTestTileServer {
 public:
  CTestTileServer(GDALDataset& raster, int zoom, int firstX, int firstY);
  ~CTestTileServer();
  CTestTileServer(const CTestTileServer&) = delete;
  CTestTileServer& operator=(const CTestTileServer&) = delete;

  bool IsListening() const { return listener >= 0; }
  int Port() const { return port; }
  // The URL template of a behaviour.
  std::string Template(const std::string& behaviour) const;
  // The User-Agent of each request so far.
  std::vector<std::string> UserAgents() const;
  void SetSlowDelay(std::chrono::milliseconds delay) { slowDelay = delay; }

 private:
  void Accept();
  void Serve(int connection);
  std::string Answer(const std::string& path);

  GDALDataset& raster;
  const int zoom;
  const int firstX;
  const int firstY;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<std::chrono::milliseconds> slowDelay{std::chrono::milliseconds(2000)};
  mutable std::mutex mutex;
  std::vector<std::string> userAgents;
  std::vector<std::thread> connections;
  std::thread acceptor;
};
