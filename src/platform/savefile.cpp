#include "savefile.h"

#include "filereplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString saveError(const QString& path, int error)
{
    // replaceFile refuses what is no regular file with EPERM; say so rather than "not permitted".
    const QFileInfo info(path);
    const QString reason = error == EPERM && info.exists() && !info.isFile() && !info.isDir()
                               ? QCoreApplication::translate("SaveFile", "普通のファイルではありません。")
                               : fileErrorText(error);
    return QCoreApplication::translate("SaveFile", "%1 に書けません: %2").arg(shown(path), reason);
}

} // namespace

QString fileErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("SaveFile", "ディスクの空き容量が不足しています。");
    case EFBIG:
        return QCoreApplication::translate("SaveFile", "ファイルの大きさの上限を超えます。");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("SaveFile", "アクセスが許可されていません。");
    case EROFS:
        return QCoreApplication::translate("SaveFile", "読み出し専用のファイルシステムです。");
    case ENOENT:
    case ENOTDIR:
        return QCoreApplication::translate("SaveFile", "フォルダーがありません。");
    case EISDIR:
        return QCoreApplication::translate("SaveFile", "フォルダーです。");
    case ELOOP:
        return QCoreApplication::translate("SaveFile", "シンボリックリンクが多すぎます。");
    case ENAMETOOLONG:
        return QCoreApplication::translate("SaveFile", "名前が長すぎます。");
    case EIO:
        return QCoreApplication::translate("SaveFile", "デバイス I/O エラーです。");
    default:
        return QCoreApplication::translate("SaveFile", "書き込みに失敗しました（エラー番号 %1）。")
            .arg(error);
    }
}

QString saveFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QCoreApplication::translate("SaveFile", "ファイル名が不正です。");
    const int error = replaceFile(path, bytes);
    return error ? saveError(path, error) : QString();
}

QString checkSavable(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QCoreApplication::translate("SaveFile", "ファイル名が不正です。");
    const int error = checkReplaceable(path);
    return error ? saveError(path, error) : QString();
}

QString SaveBatch::add(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QCoreApplication::translate("SaveFile", "ファイル名が不正です。");
    if (m_batch.size() >= MaxStaged)
        if (const QString failed = commit(); !failed.isEmpty())
            return failed;
    const int error = m_batch.stage(path, bytes);
    return error ? saveError(path, error) : QString();
}

QString SaveBatch::commit()
{
    const int error = m_batch.commit();
    if (!error)
        return {};
    return m_batch.failedPath().isEmpty()
               ? QCoreApplication::translate("SaveFile", "保存できません: %1").arg(fileErrorText(error))
               : saveError(m_batch.failedPath(), error);
}
