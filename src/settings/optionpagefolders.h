#pragma once

#include <QGroupBox>

class OptionChoosers;
class OptionFields;

// Page 0: the folders of the route fare files and of the announcement files. Per row i: the path box
// Text2(i), its folder chooser Command3(i) and the browser button Command10(i).
class OptionPageFolders : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageFolders(OptionChoosers& choosers, OptionFields& fields, QWidget* parent = nullptr);
};
