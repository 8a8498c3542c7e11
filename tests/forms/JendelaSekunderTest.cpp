#include "JendelaSekunder.h"

#include <QHideEvent>
#include <QWindow>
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

TEST(JendelaSekunder, HoweverItIsShownItIsADialogOfTheMainWindow) {
    QWidget main;
    main.show();
    JendelaSekunder window(&main);
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->type(), Qt::Dialog);
    EXPECT_EQ(window.windowHandle()->transientParent(), main.windowHandle());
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
