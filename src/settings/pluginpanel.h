#pragma once

class QComboBox;

// What loading a ticket plug-in changes on the control panel: the company list and the size of the
// ticket preview picture. The application implements it over frmCtl.
class PluginPanel
{
  public:
    virtual ~PluginPanel() = default;

    // The company list Combo1 whose index is passed to the drawing call.
    virtual QComboBox* companyList() = 0;
    // Resizes the preview picture picSeirikenPrev to width x height pixels.
    virtual void setPreviewPictureSize(int width, int height) = 0;
};
