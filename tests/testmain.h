#pragma once

#include "ui/application.h"

#include <QApplication>
#include <QTest>

// One toolkit per test process, prepared as the program prepares it; the tests
// may run on the offscreen platform that ctest selects for them.
#define VELMORA_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        Application::prepareToolkit(session::Platforms::DesktopAndOffscreen); \
        QApplication toolkit(argc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
