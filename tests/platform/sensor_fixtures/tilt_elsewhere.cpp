// A library that the variant lacking GetTiltValues depends on. It exports a function of that
// name, which must not be taken for the variant's own entry point.
extern "C" void GetTiltValues(float* x, float* y, float* z) {
    *x = 9.0f;
    *y = 9.0f;
    *z = 9.0f;
}
