// What the readers of events tell as they go: the parser of the input
// language and the reader of C4.5 data files.
#ifndef KYRN_INPUT_EVENTTABLELISTENER_H_
#define KYRN_INPUT_EVENTTABLELISTENER_H_

// Is told when a table of events is about to be read. The program gives one
// to the readers to check, once the runs are read and before the events
// are, whether its report file can be made.
class EventTableListener {
 public:
  virtual ~EventTableListener() = default;

  // Called at the start of every event table (an events or tevents section,
  // a file of bare rows, the first row of a C4.5 data file), before its
  // first row is read. May end the process.
  virtual void eventTableBegins() = 0;
};

#endif  // KYRN_INPUT_EVENTTABLELISTENER_H_
