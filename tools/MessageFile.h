#pragma once
// Messages.xml: the messages of g_messageList. After the do-not-modify comment, Root holds Version
// ("V2") and Messages, which holds one Message element per message in list order: its attribute
// Name (the parameter's abbreviation; empty without a definition) and the elements Pid, Relation,
// Value (as "%.8g"), Color (attributes Red, Green and Blue, 0 to 255) and Message (the text). The
// copy goes under backup/.

class MessageFile {
public:
  static constexpr const char* kFileName = "Messages.xml";
  static constexpr const char* kVersion = "V2";

  // Start-up: g_messageList from the file (or its copy, or a fresh file: see RuleFile). A Message
  // element keeps a new message's value for each element it lacks or that holds no number (a
  // Color without an attribute counts it 0); the numbers keep their low 16 (Pid) or 8 bits.
  static void LoadMessages();
  // g_messageList to the file and its copy; nothing while the last load left the file as it was (it
  // could not be read, or was damaged and could not be moved aside: see RuleFile). True when both
  // were written; otherwise the user is told which file was not and why.
  static bool SaveMessages();
};
