#pragma once

#include "settings/record/settingslocation.h"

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
    // An empty path is the program's own settings location: beside the executable where that folder
    // is writable, else the user's configuration folder; a first start reads an installed copy's
    // starting options.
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
    SettingsLocation m_location;
};
