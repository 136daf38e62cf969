#pragma once
// Numbers typed into the toolkit's boxes, read as the C library reads them: leading spaces and
// a sign are taken, reading stops at the first character that does not fit, and a text that
// starts with no number gives 0.

float WideToFloat(const char16_t* text);
long WideToInt(const char16_t* text);
