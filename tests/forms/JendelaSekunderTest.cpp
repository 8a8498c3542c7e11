#include "JendelaSekunder.h"

#include <QHideEvent>
#include <QLineEdit>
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

TEST(JendelaSekunder, TheMainWindowsBoxGetsTheFocusBackWhenTheWindowEnds) {
    QWidget main;
    auto* satu = new QLineEdit(&main);
    auto* dua = new QLineEdit(&main);
    main.show();
    JendelaSekunder window(&main);
    for (const bool tutup : {true, false}) {
        SCOPED_TRACE(tutup ? "close" : "hide");
        dua->setFocus();
        window.tampilkanDiAtas();
        EXPECT_NE(main.focusWidget(), dua);
        if (tutup)
            window.close();
        else
            window.hide();
        EXPECT_EQ(main.focusWidget(), dua);
    }
    // A window that left the main window enabled leaves its focus where the user put it meanwhile.
    window.tampilkanSaja();
    satu->setFocus();
    window.close();
    EXPECT_EQ(main.focusWidget(), satu);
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
