#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

namespace {

// Fonts and pictures need one application object, but no widgets: painting runs wherever the
// command-line tool runs. It is made when the tests run, not when they are only listed.
class QtGuiEnvironment : public ::testing::Environment {
 public:
  QtGuiEnvironment(int& argc, char** argv) : argc(argc), argv(argv) {}

  void SetUp() override { application = std::make_unique<QGuiApplication>(argc, argv); }
  void TearDown() override { application.reset(); }

 private:
  int& argc;
  char** argv;
  std::unique_ptr<QGuiApplication> application;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Google Test owns the environment.
  ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment(argc, argv));
  return RUN_ALL_TESTS();
}
