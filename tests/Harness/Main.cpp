// The entry point of the host-free tests.
// Qt needs an application object for its plug-ins and its event loop, but no display.
#include <QtCore/QCoreApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
