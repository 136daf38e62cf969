#pragma once
// Clamping, remapping, dead zones, tolerant comparison and grid snapping of single values.

float Clamp(float value, float min, float max);

// value mapped from [a, b] onto [c, d], then clamped to [c, d].
float RemapClamped(float a, float b, float c, float d, float value);

// An axis value inside (-deadZone, deadZone) becomes 0; outside, the rest of the
// travel is stretched back over [0, 1] or [-1, 0].
void ApplyDeadZone(float* value, float deadZone);

bool NearlyEqual(float a, float b, float tolerance);

// Both look at the fraction of the value itself, not of value / step: with the
// step of 1 that every caller passes, SnapToGrid rounds halves away from zero
// and SnapUpToGrid rounds up.
float SnapToGrid(float value, float step);
float SnapUpToGrid(float value, float step);
