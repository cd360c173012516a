// The demo quest in the real window, played with the real mouse and keyboard from the
// gates to the letter; its screenshots are the ones README shows.
#include "runtime/ScriptHost.h"
#include "tests/gui/DemoFixture.h"

namespace korvel::test {
namespace {

TEST_F(DemoWindow, playsFromTheGatesToTheLetter) {
    Start({CopyDemo()});
    ASSERT_TRUE(PageShows(u8"Вы стоите у ворот"));
    // The quest sizes the window and names it with the time on its clock.
    EXPECT_EQ(form->frameGeometry().size(), QSize(960, 720));
    EXPECT_TRUE(form->windowTitle().startsWith(u8"Старая усадьба — часы стоят, 21:45")) << form->windowTitle().toStdString();
    EXPECT_EQ(CommandLine().lineEdit()->font().pointSize(), 12);
    EXPECT_TRUE(ImageShown("demo.png", 240));
    Settle();
    Screenshot(*form, "demo-gates");

    ASSERT_TRUE(Follow(u8"Войти в дом", u8"Часы стоят"));
    EXPECT_TRUE(ImageShown("portrait_dusty.png", 164));
    ActivateWindow();
    Stroke(View().mapToGlobal(QPoint(300, 300)), {{60, 2}, {-60, 2}, {60, 2}});
    ASSERT_TRUE(PageShows(u8"проступает лицо")) << "mouse_event " << Global("mouse_event");
    // Written again from the gesture's hook, the page still finds the quest's images.
    EXPECT_TRUE(ImageShown("portrait.png", 164));
    Settle();
    Screenshot(*form, "demo-hall");

    ASSERT_TRUE(Follow(u8"Спуститься в погреб", u8"керосиновая лампа"));
    ASSERT_TRUE(Follow(u8"Взять лампу", u8"Вы берёте лампу"));
    FocusPage();
    Key("F2");
    ASSERT_TRUE(PageShows(u8"лампа разгорается"));
    ASSERT_TRUE(Follow(u8"Подняться в зал", u8"Просторный зал"));
    ASSERT_TRUE(Follow(u8"Подняться в библиотеку", u8"медная пластинка"));
    // The answer, typed in the command line as a player with a Russian layout would.
    UseLayout("ru");
    if (IsSkipped()) return;
    FocusCommandLine();
    for (const char* letter : {"Cyrillic_che", "Cyrillic_a", "Cyrillic_es", "Cyrillic_yeru"}) Key(letter);
    Key("Return");
    ASSERT_TRUE(PageShows(u8"крышка секретера сама откидывается")) << "inputtext " << Global("inputtext");
    Settle();
    Screenshot(*form, "demo-library");

    ASSERT_TRUE(Follow(u8"Сохранить игру", u8"/demo.sav. Вернуться к ней"));
    ASSERT_TRUE(Follow(u8"Взять ключ", u8"Ключ холодный"));
    ASSERT_TRUE(Follow(u8"Вернуться в зал", u8"Просторный зал"));
    ASSERT_TRUE(Follow(u8"Завести часы", u8"начинают идти"));
    // Two minutes before ten: the real timer's ticks bring the clock to its strike.
    ASSERT_EQ(P().host().RunChunk("minute = 21 * 60 + 58"), 0);
    EXPECT_TRUE(WaitUntil([&] { return form->windowTitle().contains("22:00"); }, 5000)) << form->windowTitle().toStdString();
    ASSERT_TRUE(PageShows(u8"десять гулких ударов"));
    ASSERT_TRUE(Follow(u8"Пойти на звук", u8"белеет конверт"));
    ASSERT_TRUE(Follow(u8"Достать конверт", u8"Конец."));
    Screenshot(*form, "demo-letter");
}

// F1 released over the menu redraws the game: that page is the game's from then on.
TEST_F(DemoWindow, hintOverTheMenu_isTheGamesPageWithItsCommandLine) {
    Start({CopyDemo()});
    ASSERT_TRUE(PageShows(u8"Вы стоите у ворот"));
    FocusPage();
    Key("Escape");
    ASSERT_TRUE(PageShows(u8"Добро пожаловать"));
    Key("F1");
    ASSERT_TRUE(PageShows(u8"Подсказка: В доме темно"));
    EXPECT_FALSE(ViewText(View()).contains(u8"Добро пожаловать"));
    Settle();
    // The command line in the day scene's background, not the menu's white.
    const QImage line = Screenshot(CommandLine(), "demo-hint-over-menu-line", ShotArea::Widget);
    EXPECT_EQ(QColor(line.pixel(line.width() - 40, line.height() / 2)).name(), "#f5eedc");
    Screenshot(*form, "demo-hint-over-menu");

    FocusCommandLine();
    Key("question");
    Key("Return");
    ASSERT_TRUE(PageShows(u8"Команды: осмотреться")) << "inputtext " << Global("inputtext");
    FocusPage();
    Key("Escape");
    ASSERT_TRUE(PageShows(u8"Добро пожаловать"));
    ASSERT_TRUE(Follow(u8"Продолжить игру", u8"Команды: осмотреться"));
    Screenshot(*form, "demo-hint-back-from-menu");
}

}  // namespace
}  // namespace korvel::test
