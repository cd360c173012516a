#pragma once
// The page's 8-bit text meets Qt's Unicode here, through the quests' code page.
#include <QByteArray>
#include <QString>
#include <string_view>

namespace korvel {

QString ToQt(std::string_view bytes);
QByteArray FromQt(const QString& text);

}  // namespace korvel
