#include <cstdio>
int main() { std::puts("quendo"); return 0; }
