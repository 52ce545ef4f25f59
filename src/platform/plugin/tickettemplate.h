#pragma once

#include "platform/plugin/plugininfo.h"

#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

struct TicketCompany
{
    QString name;
    QString code; // what {companycode} prints, e.g. in a barcode
};

// One thing a ticket template draws, in picture pixels.
struct TicketItem
{
    enum Kind { Text, Line, Box, Barcode };
    Kind kind = Text;
    QRect rect;      // Text, Box, Barcode
    QPoint from, to; // Line
    QString text;    // Text: the words with placeholders; Barcode: the symbol's pattern
    QString font;    // Text: the face, Japanese system names included
    int size = 12;   // Text: pixel size
    bool bold = false;
    bool fit = false;    // Text: narrowed to the box's width when longer
    Qt::Alignment align; // Text and Barcode
    QColor color;        // ink of text, lines, outlines and bars
    QColor fill;         // Box: inside; invalid = not filled
    int width = 1;       // Line and Box: stroke width, 0 = no outline
    int narrow = 1;      // Barcode: narrow and wide element widths
    int wide = 3;
};

struct TicketTemplate
{
    PluginInfo info;
    QString comment;
    QList<TicketCompany> companies;
    QColor background; // invalid = the picture is left as it is
    QList<TicketItem> items;
};

namespace TicketLimits {
constexpr qsizetype kMaxFileBytes = 256 * 1024;
constexpr int kMaxPictureSide = 2048;
constexpr int kMaxItems = 256;
constexpr int kMaxCompanies = 64;
constexpr int kMaxCommentChars = 8000;
constexpr int kMaxTextChars = 400;
constexpr int kMaxCoordinate = 4096;
} // namespace TicketLimits

struct TicketTemplateResult
{
    std::optional<TicketTemplate> ticket;
    QString error; // where and why, for template authors, when ticket is empty
};

// Reads a ticket template from its JSON bytes; anything that is no complete, sane template is
// refused with an error and never half read.
TicketTemplateResult parseTicketTemplate(QByteArrayView json);

// Reads and parses a template file; refuses what is no regular file or is larger than the limit.
TicketTemplateResult readTicketTemplateFile(const QString& path);
