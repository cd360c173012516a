#pragma once
// Texts cross from the 8-bit core to Qt here, through the quests' code page.
#include <QString>
#include <string>
#include <string_view>

#include "page/Codec.h"

namespace korvel {

inline QString ToQt(std::string_view bytes) {
    return QString::fromStdString(QuestCodec().toUtf8(bytes));
}

inline std::string FromQt(const QString& text) {
    return QuestCodec().fromUtf8(text.toStdString());
}

}  // namespace korvel
