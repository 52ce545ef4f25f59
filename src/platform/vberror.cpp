#include "vberror.h"

#include <cerrno>

namespace {

struct Entry
{
    VbError::Number number;
    const char16_t* description;
};

constexpr Entry errorTable[] = {
    {VbError::Overflow, u"オーバーフローしました。"},
    {VbError::OutOfMemory, u"メモリが不足しています。"},
    {VbError::SubscriptOutOfRange, u"インデックスが有効範囲にありません。"},
    {VbError::BadFileNameOrNumber, u"ファイル名または番号が不正です。"},
    {VbError::FileNotFound, u"ファイルが見つかりません。"},
    {VbError::DeviceIoError, u"デバイス I/O エラーです。"},
    {VbError::DiskFull, u"ディスクの空き容量が不足しています。"},
    {VbError::DeviceUnavailable, u"デバイスが準備されていません。"},
    {VbError::PathFileAccessError, u"パス名またはファイル名が無効です。"},
    {VbError::PathNotFound, u"パスが見つかりません。"},
    {VbError::InvalidPropertyValue, u"プロパティの値が無効です。"},
    {VbError::InvalidPicture, u"ピクチャが不正です。"},
};

} // namespace

VbError::VbError(int number, QString description)
    : m_number(number), m_description(description.isEmpty() ? describe(number) : std::move(description))
{
}

QString VbError::describe(int number)
{
    for (const Entry& entry : errorTable)
        if (entry.number == number)
            return QString::fromUtf16(entry.description);
    return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
}

VbError VbError::fromErrno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return VbError(DiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        return VbError(PathFileAccessError);
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return VbError(PathNotFound);
    case ENAMETOOLONG:
    case EINVAL:
        return VbError(BadFileNameOrNumber);
    case ENOMEM:
        return VbError(OutOfMemory);
    case ENXIO:
    case ENODEV:
        return VbError(DeviceUnavailable);
    default:
        return VbError(DeviceIoError);
    }
}
