// The role of one column of an event table.
#ifndef KYRN_INPUT_COLUMNTYPE_H_
#define KYRN_INPUT_COLUMNTYPE_H_

#include <cstdint>

// What an event row does with the value in a column. Ignore and index
// columns share COLUMN_IGNORE: their values are skipped.
typedef uint8_t ColumnType;
enum : ColumnType {
  COLUMN_ATTRIBUTE = 0,
  COLUMN_FREQUENCY = 1,
  COLUMN_SIGNIFICANCE = 2,
  COLUMN_EPISODE = 3,
  COLUMN_KEY = 4,
  COLUMN_IGNORE = 5
};

#endif  // KYRN_INPUT_COLUMNTYPE_H_
