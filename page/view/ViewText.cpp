/*
 * Converts between quest bytes and QString by way of UTF-8; QuestCodec does the code-page step.
 */
#include "page/view/ViewText.h"

#include "base/Codec.h"

namespace korvel {

QString ToQt(std::string_view bytes)
{
    return QString::fromStdString(QuestCodec().toUtf8(bytes));
}

std::string FromQt(const QString& text)
{
    return QuestCodec().fromUtf8(text.toStdString());
}

}  // namespace korvel
