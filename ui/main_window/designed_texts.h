#pragma once
// The main window's texts as designed, shown until the definition file
// replaces them (and again when a new definition file no longer does).

// The caption of a book without a title (also what the task switcher shows).
inline constexpr char kDesignedCaption[] = "ぽけっと帳";
inline constexpr char kDesignedTitle[] = "ぽけっと帳　";
