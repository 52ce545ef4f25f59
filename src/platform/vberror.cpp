/*
 * Turns error numbers and errno values into exceptions that carry a translated text. The table
 * holds the Japanese source texts, and translate() looks them up when an error is built, so a
 * description keeps the language that was installed at that moment. fromErrno() folds many system
 * codes into a few numbers and gets its text the same way, through the constructor.
 */
#include "vberror.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

struct Entry
{
    VbError::Number number;
    const char* description;
};

// QT_TRANSLATE_NOOP only marks the text for the catalogs; its context must stay the one describe()
// passes to translate(), or the lookup finds no translation.
constexpr Entry errorTable[] = {
    {VbError::Overflow, QT_TRANSLATE_NOOP("VbError", "オーバーフローしました。")},
    {VbError::OutOfMemory, QT_TRANSLATE_NOOP("VbError", "メモリが不足しています。")},
    {VbError::SubscriptOutOfRange, QT_TRANSLATE_NOOP("VbError", "インデックスが有効範囲にありません。")},
    {VbError::BadFileNameOrNumber, QT_TRANSLATE_NOOP("VbError", "ファイル名または番号が不正です。")},
    {VbError::FileNotFound, QT_TRANSLATE_NOOP("VbError", "ファイルが見つかりません。")},
    {VbError::DeviceIoError, QT_TRANSLATE_NOOP("VbError", "デバイス I/O エラーです。")},
    {VbError::DiskFull, QT_TRANSLATE_NOOP("VbError", "ディスクの空き容量が不足しています。")},
    {VbError::DeviceUnavailable, QT_TRANSLATE_NOOP("VbError", "デバイスが準備されていません。")},
    {VbError::PathFileAccessError, QT_TRANSLATE_NOOP("VbError", "パス名またはファイル名が無効です。")},
    {VbError::PathNotFound, QT_TRANSLATE_NOOP("VbError", "パスが見つかりません。")},
    {VbError::InvalidPropertyValue, QT_TRANSLATE_NOOP("VbError", "プロパティの値が無効です。")},
    {VbError::InvalidPicture, QT_TRANSLATE_NOOP("VbError", "ピクチャが不正です。")},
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
            return QCoreApplication::translate("VbError", entry.description);
    // A number outside the table, 5 for example, gets this general text.
    return QCoreApplication::translate("VbError", "アプリケーション定義またはオブジェクト定義のエラーです。");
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
    // ENOENT does not tell a missing file from a missing folder; both become 76 here, not 53.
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
