#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace {

// The widgets need one application object. It is made when the tests run, not when they are
// only listed, so that listing needs no platform at all.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  QtApplicationEnvironment(int& argc, char** argv) : argc(argc), argv(argv) {}

  void SetUp() override { application = std::make_unique<QApplication>(argc, argv); }
  void TearDown() override { application.reset(); }

 private:
  int& argc;
  char** argv;
  std::unique_ptr<QApplication> application;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Google Test owns the environment.
  ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
