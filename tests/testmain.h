#pragma once

#include "ui/application.h"

#include <QApplication>
#include <QTest>

// One toolkit per test process, prepared as the program prepares it, on the
// platform that ctest selects for them (offscreen); no start-up policy runs.
#define VELMORA_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        Application::prepareToolkit(); \
        QApplication toolkit(argc, argv); \
        TestClass test; \
        return QTest::qExec(&test, argc, argv); \
    }
