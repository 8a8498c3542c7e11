#include "JendelaSekunder.h"

#include <QHideEvent>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace {

TEST(JendelaSekunder, TheMainWindowIsDisabledWhileTheWindowIsOpenHoweverItEnds) {
    QWidget main;
    main.show();
    JendelaSekunder window(&main);

    window.tampilkanDiAtas();
    EXPECT_FALSE(main.isEnabled());
    window.close();
    EXPECT_TRUE(main.isEnabled());

    window.tampilkanDiAtas();
    window.hide();
    EXPECT_TRUE(main.isEnabled());

    window.tampilkanSaja();
    EXPECT_TRUE(main.isEnabled());
}

TEST(JendelaSekunder, MinimisingTheWindowKeepsTheMainWindowDisabled) {
    QWidget main;
    main.show();
    JendelaSekunder window(&main);
    window.tampilkanDiAtas();

    // What the window system sends when the user minimises the window.
    QHideEvent minimised;
    QSpontaneKeyEvent::setSpontaneous(&minimised);
    static_cast<QObject*>(&window)->event(&minimised); // sendEvent would clear the flag
    EXPECT_FALSE(main.isEnabled());
    window.close();
    EXPECT_TRUE(main.isEnabled());
}

} // namespace
