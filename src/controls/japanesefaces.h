#pragma once

// Maps the Japanese system face names the displays ask for ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝")
// to the IPA faces installed here. Call once at start, before any widget is created.
void installJapaneseFaceSubstitutes();
