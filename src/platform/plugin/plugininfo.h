#pragma once

#include <cstdint>

// What a ticket plug-in can print: fourteen signed 32-bit fields, all zero until filled.
struct PluginInfo
{
    int32_t Version = 0;          // the template format version; not read by the program
    int32_t PrevWidth = 0;        // ticket picture width, pixels
    int32_t PrevHeight = 0;       // ticket picture height, pixels
    int32_t CanDate = 0;          // 1 = prints the date
    int32_t CanTime = 0;          // 1 = prints the time
    int32_t CanRouteNo = 0;       // 1 = prints the route number
    int32_t CanStopName = 0;      // 1 = prints the stop name
    int32_t CanBarcode = 0;       // 1 = prints a barcode
    int32_t BarcodeCount = 0;     // number of barcodes
    int32_t MaxRouteNo = 0;       // routes 1 to this can be set
    int32_t BarcodeRouteMode = 0; // 1 = sequential numbering, other = route number and direction flag
    int32_t StopRangeFrom = 0;    // lowest stop number the barcode recognises
    int32_t StopRangeTo = 0;      // highest stop number the barcode recognises
    int32_t CanCorpSwitch = 0;    // > 0 = offers company names to switch between
};
static_assert(sizeof(PluginInfo) == 56);
