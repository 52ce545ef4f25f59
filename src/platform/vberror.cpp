#include "vberror.h"

VbError::VbError(int number, QString description)
    : m_number(number), m_description(description.isEmpty() ? describe(number) : std::move(description))
{
}

QString VbError::describe(int number)
{
    switch (number) {
    case Overflow:
        return QStringLiteral("オーバーフローしました。");
    case OutOfMemory:
        return QStringLiteral("メモリが不足しています。");
    case SubscriptOutOfRange:
        return QStringLiteral("インデックスが有効範囲にありません。");
    case BadFileNameOrNumber:
        return QStringLiteral("ファイル名または番号が不正です。");
    case FileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case DeviceIoError:
        return QStringLiteral("デバイス I/O エラーです。");
    case DeviceUnavailable:
        return QStringLiteral("デバイスが準備されていません。");
    case PathFileAccessError:
        return QStringLiteral("パス名またはファイル名が無効です。");
    case PathNotFound:
        return QStringLiteral("パスが見つかりません。");
    case InvalidPropertyValue:
        return QStringLiteral("プロパティの値が無効です。");
    case InvalidPicture:
        return QStringLiteral("ピクチャが不正です。");
    default:
        return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    }
}
