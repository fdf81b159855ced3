// The desktop tests read the desktop's databases through GIO and its tools:
// they see their own system folders, without the machine's applications.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/TestEnvironment.h"

namespace {

class PrivateSystemFolders final : public ::testing::Environment {
  public:
    void SetUp() override { zel::test::UsePrivateSystemFolders(root_.path()); }

  private:
    QTemporaryDir root_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new PrivateSystemFolders);

}  // namespace
