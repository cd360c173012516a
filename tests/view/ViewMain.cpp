// GoogleTest main for the view's tests: a real QApplication for the web engine,
// created only when tests run (listing them needs no display).
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include "page/view/WebEngineSetup.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    korvel::PrepareWebEngine(true);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
