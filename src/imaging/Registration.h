#pragma once

/// Registers the library's strip codecs and file formats; further calls do nothing.
void kuvRegisterImaging();
