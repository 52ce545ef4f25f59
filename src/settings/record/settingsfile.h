#pragma once

#include "platform/filereplace.h"
#include "platform/vberror.h"
#include "settings/record/settingsrecord.h"

#include <QString>

#include <optional>

// folder + "/" + baseName + ".in4", with one separator only when folder already ends with one.
QString settingsFilePath(const QString& folder, const QString& baseName);

// Writes the whole record through a temporary file beside the target that replaces the old file only
// once every byte is on the disk, so a failing save (no permission, disk full) keeps the previous file.
// A symbolic link at path stays a link to the file written.
std::optional<VbError> writeSettingsFile(const QString& path, const SettingsRecord& record,
                                         const FileCalls& calls = FileCalls::system());

struct SettingsReadResult
{
    enum Status {
        NoFile, // missing, or a name that cannot be a file: nothing read, nothing to report
        Failed, // error holds what to report; record is the starting record
        Read,   // record is the starting record with fieldsRead fields read over it
    };
    Status status = NoFile;
    SettingsRecord record;
    int fieldsRead = 0;
    std::optional<VbError> error;
};

SettingsReadResult readSettingsFile(const QString& path, const SettingsRecord& start);

// "エラー Code:<number>\r\n内容:<description>", the text of the settings load and save message.
QString settingsErrorText(const VbError& error);
