// The window in the language --lang names: its menu, the intro page and an error box
// the program makes, in English or in today's Russian; the intro's links stay commands.
#include <QAbstractButton>
#include <QDir>
#include <QMenu>
#include <QMessageBox>

#include "app/options/CommandLine.h"
#include "app/options/Translation.h"
#include "input/OpenQuestDialog.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

struct LanguageCase {
    const char* name;  // --lang's value
    QString welcome;
    QString error;     // %1: the file
    QString button;
    QString fileMenu;
    QString fullScreen;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageWindow : public WindowTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // As KorvelGUI's start does: the language from its command line, its translation
    // installed, the window made with its words.
    void SetUp() override {
        WindowTest::SetUp();
        options::CommandLine line("KorvelGUI", "[FILE]");
        ASSERT_EQ(line.Parse({"KorvelGUI", "--lang", GetParam().name}), options::Action::Run);
        translation_ = std::make_unique<options::Translation>(line.ProgramLanguage());
        translation_->Install();
        form.reset();
        form = std::make_unique<TForm1>(ProgramDir(), translation_->Texts());
    }
    void TearDown() override {
        WindowTest::TearDown();
        translation_.reset();
    }

    std::unique_ptr<options::Translation> translation_;
};

TEST_P(LanguageWindow, introPageMenuAndErrorBox_speakTheLanguage) {
    const LanguageCase& c = GetParam();
    const QString lang = QString::fromLatin1(c.name);
    Start();
    EXPECT_TRUE(ViewText(View()).contains(c.welcome)) << ViewText(View()).toStdString();
    const QVariantList hrefs = InFrame(View(),
        "return Array.prototype.map.call(doc.links, function (a) { return a.getAttribute('href'); });").toList();
    QStringList targets;
    for (const QVariant& h : hrefs) targets << h.toString();
    EXPECT_EQ(targets, (QStringList{u8"$SYSTEM_Открыть_квест", u8"$SYSTEM_Продолжить_игру", u8"$SYSTEM_Выйти"}));
    EXPECT_EQ(form->findChild<QMenu*>("N1")->title(), c.fileMenu);
    EXPECT_EQ(form->findChild<QAction*>("N5")->text(), c.fullScreen);
    Screenshot(*form, "language-" + lang + "-intro");

    // A quest the program cannot read, chosen as the open dialog or a drop gives it:
    // a folder with a quest's name.
    const QString folder = questDir_.path() + "/folder.pua";
    ASSERT_TRUE(QDir().mkpath(folder));
    QString message, button;
    AnswerNextDialog([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr) << dialog->metaObject()->className();
        message = box->text();
        button = box->buttons().isEmpty() ? QString() : box->buttons().front()->text();
        Screenshot(*dialog, "language-" + lang + "-error-box");
        dialog->close();
    });
    OpenChosenFile(P(), folder.toStdString());
    EXPECT_EQ(message, c.error.arg(folder));
    EXPECT_EQ(button, c.button);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindow, ::testing::Values(
    LanguageCase{"en", "Welcome to Korvel!", "Cannot read the file \"%1\": Not a regular file", "OK", "File",
                 "Full screen"},
    LanguageCase{"ru", QString::fromUtf8(u8"Добро пожаловать в Korvel!"),
                 QString::fromUtf8(u8"Не удалось прочитать файл \"%1\": это не обычный файл"),
                 QString::fromUtf8(u8"ОК"), QString::fromUtf8(u8"Файл"), QString::fromUtf8(u8"Во весь экран")}),
    ByName());

}  // namespace
}  // namespace korvel::test
