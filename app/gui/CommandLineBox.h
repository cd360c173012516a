#pragma once
// The command line at the window's bottom edge: an editable combo box in bold, in the
// colours the core gives it (or the text colour a quest gave the window's font), that
// shows the entry history after Enter. It gives up the keys of the window's commands,
// so that they act while it holds the focus.
#include <QComboBox>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/published/FormSurface.h"
#include "runtime/Shell.h"

namespace korvel {


class CommandLineBox final : public QComboBox {
public:
    // What the line looks like; kept by the window before the line is built, so it is
    // built looking as it was told to.
    struct Look {
        CommandLineColors colors;
        std::optional<published::FontLook> font;  // the window's font, where one was given
    };
    using KeyTest = std::function<bool(const QKeyEvent& key)>;

    // isWindowKey: whether a key is one of the window's commands; entered: Enter pressed.
    CommandLineBox(const Look& look, KeyTest isWindowKey, std::function<void()> entered,
                   QWidget* parent);

    void SetColors(const CommandLineColors& colors);
    void SetWindowFont(const published::FontLook& font);
    // After Enter: the history's items, none selected, an empty line with the focus.
    void ShowHistory(const std::vector<std::string>& items);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyColors();
    void ApplyFont(const QFont& font);

    CommandLineColors colors_;
    std::optional<std::uint32_t> fontColor_;  // main.Font.Color where a quest gave one
    KeyTest isWindowKey_;
    std::function<void()> entered_;
};

}  // namespace korvel
