/* The I/O floor of reading many records: for each file named, open it, read
   its 3228 bytes and close it, as little as a program that reads every
   record can do.  kpx_many_records_bench measures kpx against it.  With -0
   LIST the names are read from LIST, each ended by a NUL byte. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int ReadRecord(const char* name) {
  char record[3228];
  const int fd = open(name, O_RDONLY);
  if (fd < 0 || read(fd, record, sizeof record) != (ssize_t)sizeof record) {
    perror(name);
    return 0;
  }
  close(fd);
  return 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "-0") == 0) {
    FILE* list = fopen(argv[2], "r");
    if (!list) {
      perror(argv[2]);
      return 2;
    }
    char* name = NULL;
    size_t size = 0;
    while (getdelim(&name, &size, '\0', list) > 0)
      if (!ReadRecord(name)) return 2;
    free(name);
    fclose(list);
    return 0;
  }
  for (int i = 1; i < argc; ++i)
    if (!ReadRecord(argv[i])) return 2;
  return 0;
}
