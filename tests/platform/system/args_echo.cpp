#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::string tmp = std::string(argv[1]) + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return 3;
    for (int i = 2; i < argc; ++i) std::fwrite(argv[i], 1, std::string(argv[i]).size() + 1, f);
    std::fclose(f);
    std::rename(tmp.c_str(), argv[1]);  // the reader sees the whole list or nothing
    return argc - 2;
}
