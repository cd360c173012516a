/*
 * Turns page operations into a JSON batch and the korvel.apply call that hands it to the view's
 * script. AppendOps merges runs of link clears, sends only the number of a page the view still
 * holds, and passes the rest to OpJson; ApplyScript then wraps the finished batch. Nothing is kept
 * between calls, so the caller supplies the number of the kept page and acts on the returned flag.
 */
#include "page/view/OpScript.h"

#include <QJsonDocument>
#include <QUrl>
#include <cstddef>
#include <string>

#include "page/view/ViewText.h"

namespace korvel {

namespace {

QJsonArray OpJson(const PageOp& op)
{
    const double index = static_cast<double>(op.index);
    switch (op.kind) {
    case PageOp::Kind::Write:
        if (op.index != 0)
            return {"write", ToQt(op.text), index};
        return {"write", ToQt(op.text)};
    case PageOp::Kind::Close: return {"close"};
    case PageOp::Kind::SetBgColor: return {"bgColor", ToQt(op.text)};
    case PageOp::Kind::SetImageSrc: return {"imageSrc", index, ViewImageSource(op.text)};
    case PageOp::Kind::ClearLinkHref: return {"clearHrefs", QJsonArray{index}};
    // The document keeps a negative distance as the two's complement of its index.
    case PageOp::Kind::ScrollBy: return {"scrollBy", static_cast<double>(static_cast<std::ptrdiff_t>(op.index))};
    case PageOp::Kind::OverflowXHidden: return {"overflowXHidden"};
    case PageOp::Kind::Keep: return {"keep", index};
    }
    return {};
}

bool IsLocalPath(std::string_view src)
{
    return !src.empty() && (src.front() == '/' || src.front() == '\\');
}

}  // namespace

bool AppendOps(QJsonArray& batch, const std::vector<PageOp>& ops, std::size_t keptInView)
{
    bool restored = false;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const PageOp& op = ops[i];
        if (op.kind == PageOp::Kind::ClearLinkHref) {
            // A move switches all the last one's links off: a run of clears goes as one.
            QJsonArray indices;
            for (; i < ops.size() && ops[i].kind == PageOp::Kind::ClearLinkHref; ++i)
                indices.append(static_cast<double>(ops[i].index));
            // The inner loop stops one past the run and the outer loop adds one more. With clears
            // at 0 to 2 and a write at 3, i goes back to 2 so that the write is not skipped.
            --i;
            batch.append(QJsonArray{"clearHrefs", indices});
        } else if (op.kind == PageOp::Kind::Write && op.index != 0 && op.index == keptInView) {
            batch.append(QJsonArray{"restore", static_cast<double>(op.index)});
            restored = true;
        } else {
            batch.append(OpJson(op));
        }
    }
    return restored;
}

QJsonArray ActiveValueOp(std::string_view value)
{
    return {"activeValue", ToQt(value)};
}

QJsonArray ClickOp(QPoint at)
{
    return {"click", at.x(), at.y()};
}

QString ApplyScript(const QJsonArray& batch, const QString& prefix)
{
    const QByteArray json = QJsonDocument(batch).toJson(QJsonDocument::Compact);
    return prefix + QStringLiteral("korvel.apply(") + QString::fromUtf8(json) + QStringLiteral(");");
}

QString ViewImageSource(std::string_view src)
{
    if (!IsLocalPath(src))
        return ToQt(src);
    std::string path(src);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    // "//x" would name a network host in a URL; on this system it is the path "/x".
    const std::size_t first = path.find_first_not_of('/');
    // One leading slash stays: "//img/a.png" has its first other character at 2, so one byte goes
    // and "/img/a.png" remains, while a path of slashes alone shrinks to "/". IsLocalPath has
    // ensured a leading separator, so first is at least 1 and the subtraction cannot wrap.
    path.erase(0, first == std::string::npos ? path.size() - 1 : first - 1);
    return QString::fromLatin1(QUrl::fromLocalFile(ToQt(path)).toEncoded(QUrl::FullyEncoded));
}

}  // namespace korvel
