#pragma once

#include "findcontrol.h"

#include "app/program.h"
#include "settings/frmoption.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

// The whole program started with its settings files in dir, which is also its fare folder.
inline std::unique_ptr<Program> startProgram(const QTemporaryDir& dir, HostPort& host, ProgramPolicy& policy)
{
    ProgramConfig config;
    config.settingsFile = dir.filePath(QStringLiteral("482.in4"));
    config.runSettingsFile = dir.filePath(QStringLiteral("run.ini"));
    config.host = &host;
    config.policy = &policy;
    auto program = std::make_unique<Program>(config);
    program->start();
    control<QLineEdit>(&program->options(), "Text2", 0)->setText(dir.path());
    return program;
}
