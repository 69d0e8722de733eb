#pragma once

#include <gtest/gtest.h>
#include <QApplication>

namespace report {

// The charts need an application object, as the picture session makes it for the batch tool.
class ChartApplication : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "report_unit_tests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
};

}  // namespace report
