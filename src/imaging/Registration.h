#pragma once

/// Registers the library's strip codecs and file formats. Call it once the language is loaded; further calls do
/// nothing.
void kuvRegisterImaging();
