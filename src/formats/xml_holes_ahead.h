#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

class CHole;

// Holes that follow one another in a course element, read ahead on a thread of their own.
struct SXmlHoleRun {
  const char* start = nullptr;  // the '<' of its first hole's start tag
  const char* resume = nullptr;  // the '<' of the first tag after its last hole
  std::vector<std::unique_ptr<CHole>> holes;
  std::size_t spent = 0;  // what its holes take, as the reader counts memory
  bool read = false;  // read without a fault up to `resume`
};

// A large course file is read from its start on the calling thread while other threads read
// the holes further on, each from a hole start tag found near an equal share of the text up to
// the next one's. A run is only taken over when the reader itself reaches its very start tag
// between the holes of a course element, in the same number mode. A start that lay inside a
// comment, a text or a value, and a run that met a fault or outgrew its share of memory, are
// read again in turn, so that the course and every message are those of reading the text
// straight through.
class CXmlHolesAhead {
 public:
  // Up to parts - 1 runs; `budget` is the memory the whole course may take.
  CXmlHolesAhead(const char* text, std::size_t size, std::size_t budget, bool bitPatternFloats,
                 std::size_t parts);
  ~CXmlHolesAhead();
  CXmlHolesAhead(const CXmlHolesAhead&) = delete;
  CXmlHolesAhead& operator=(const CXmlHolesAhead&) = delete;

  std::size_t RunCount() const { return runs_.size(); }
  // The run read ahead from the hole start tag at `tag`, once it is done, when it can be taken
  // over in that number mode; null otherwise. Runs that start before `tag` were passed by and
  // are told to stop.
  SXmlHoleRun* Take(const char* tag, bool bitPatternFloats);
  // Stops every run and waits for its thread: the text must outlive this.
  void Stop();

 private:
  struct SSlot {
    SXmlHoleRun run;
    std::atomic<bool> stop{false};
    std::thread thread;
  };

  std::vector<std::unique_ptr<SSlot>> runs_;
  bool bitPatternFloats_;
};

// Hands the hole and its markers their identities in the order reading the text straight
// through would have: the hole first, then its markers as they stand in the file.
void NumberAsRead(CHole& hole);

// How many parts a course file of this size is read in at once: one below a few megabytes, then
// up to one per processor.
std::size_t XmlReadAheadParts(std::size_t size);
