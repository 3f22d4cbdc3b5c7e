// Compiled only by the layering tests: includes the one header named by PROBED_HEADER.
#include PROBED_HEADER
