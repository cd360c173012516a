/* A shared library that stands where a decoder's library is looked for and has none
   of its functions. */
int korvel_no_functions(void) { return 0; }
