#pragma once
// The device blends of the toolkit: pictures drawn into its own targets are copied as they
// are (source one, destination zero); everything else blends by the source's alpha.

void SetGuiCopyBlend();
void SetGuiAlphaBlend();
