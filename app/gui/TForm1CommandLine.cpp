// The command line is hidden until a quest in script mode shows it, so the window is
// first painted without it: it is built the first time it is wanted, or once the first
// page is painted. What scripts set before then (colours, font) is kept and given to it.
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "app/gui/TForm1.h"

namespace korvel {
namespace {

const int kCommandLineHeight = 21;

}  // namespace

QComboBox* TForm1::CommandLine() {
    if (!RzComboBox1) CreateCommandLine();
    return RzComboBox1;
}

void TForm1::CreateCommandLine() {
    QWidget* client = centralWidget();
    RzComboBox1 = new QComboBox(client);
    RzComboBox1->setObjectName("RzComboBox1");
    RzComboBox1->setEditable(true);
    RzComboBox1->setCompleter(nullptr);
    RzComboBox1->setInsertPolicy(QComboBox::NoInsert);
    RzComboBox1->setFixedHeight(kCommandLineHeight);
    RzComboBox1->setFocusPolicy(Qt::ClickFocus);
    RzComboBox1->setFrame(false);
    QFont bold = RzComboBox1->font();
    bold.setBold(true);
    SetCommandLineFont(bold);
    RzComboBox1->hide();
    static_cast<QVBoxLayout*>(client->layout())->addWidget(RzComboBox1);
    SetCommandLineColors(commandLineColors_);
    // No context menu: the right button draws gestures.
    RzComboBox1->setContextMenuPolicy(Qt::PreventContextMenu);
    RzComboBox1->lineEdit()->setContextMenuPolicy(Qt::PreventContextMenu);
    // The combo box holds the focus and hands its keys to its line edit itself.
    RzComboBox1->installEventFilter(this);
    if (commandLineLook_) SetFont(*std::exchange(commandLineLook_, std::nullopt));
}

// The line edit too: the combo box's style sheet keeps its own font from reaching it.
void TForm1::SetCommandLineFont(const QFont& font) {
    RzComboBox1->setFont(font);
    if (QLineEdit* edit = RzComboBox1->lineEdit()) edit->setFont(font);
}

}  // namespace korvel
