#pragma once
// Host texts (8-bit, the quests' code page) meet Qt's Unicode here, for the view and
// the window alike.
#include <QString>
#include <string>
#include <string_view>

namespace korvel {

QString ToQt(std::string_view bytes);
std::string FromQt(const QString& text);

}  // namespace korvel
