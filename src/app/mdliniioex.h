#pragma once

#include <QString>

class Form1;
class HostPort;
class frmCtl;
class frmOption;
struct SettingsRecord;

// The settings file: read once at start, written once at exit.
class mdlIniIoEx
{
  public:
    // An empty path is the settings file beside the executable.
    mdlIniIoEx(Form1& board, frmCtl& panel, frmOption& options, HostPort& host, const QString& path);

    void LoadSettings();
    void SaveSettings();

  private:
    // The record as the windows hold it now.
    SettingsRecord gather() const;
    void apply(const SettingsRecord& record);

    Form1& m_board;
    frmCtl& m_panel;
    frmOption& m_options;
    HostPort& m_host;
    QString m_path;
};
