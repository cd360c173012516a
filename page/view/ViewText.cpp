#include "page/view/ViewText.h"

#include <string>

#include "page/Codec.h"

namespace korvel {

QString ToQt(std::string_view bytes)
{
    return QString::fromStdString(QuestCodec().toUtf8(bytes));
}

QByteArray FromQt(const QString& text)
{
    const std::string bytes = QuestCodec().fromUtf8(text.toStdString());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace korvel
