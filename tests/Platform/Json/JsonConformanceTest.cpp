// The reader against the cases of the classic JSON parsing test suite (y_: must accept, n_: must refuse,
// i_: the implementation decides), written out here by name. The reader allows comments on purpose (the
// managed serialiser it stands in for does), so the suite's comment cases are listed apart.
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonValue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;
using Platform::JsonReaderException;
using Platform::JsonValue;

namespace {

// One named input text. Both members point at string literals, which live as long as the program,
// so a Case can be copied or kept without owning anything.
struct Case {
    // Printed when a check fails. It is the label to search for, since the text itself may hold
    // bytes that do not print.
    const char* name;
    // A string_view with the sv suffix keeps the full length of the literal, NUL bytes included:
    // "123\0"sv has four characters and "[\0]"sv has three. As a plain C string the first would
    // end after "123" and turn into a valid number, so the suffix must stay on each text that
    // holds a NUL.
    std::string_view text;
};

// Turns the reader's outcome into a yes or no. Just JsonReaderException counts as a refusal: an
// exception of another type passes through and fails the test that called, so a refused text also
// proves that the reader raised its own error type. The parsed value is thrown away, which means
// that these tests say whether a text is read and not what it is read as.
bool Accepts(std::string_view text) {
    try {
        (void)JsonValue::Parse(text);
        return true;
    } catch (const JsonReaderException&) {
        return false;
    }
}

// Texts the reader has to read. Among them are bare values at the top level such as 42 or "asd",
// objects that repeat a key, an escaped NUL inside a key, and characters that are valid in UTF-8
// though Unicode assigns them no character, such as U+FFFF. For a repeated key the list asks for
// acceptance and leaves open which of the two values is kept.
const std::vector<Case>& MustAccept() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. When adding a case, mind that a hex escape in a C++ literal takes every hex digit
    // that follows: the text with DEL between two letters is split into two literals because
    // "\x7Fa" would be read as one escape. The comment marks in y_string_comments are inside a
    // string and must be kept as text, although the reader skips comments elsewhere.
    static const std::vector<Case> cases = {
        {"y_array_arraysWithSpaces", "[[]   ]"sv},
        {"y_array_empty-string", "[\"\"]"sv},
        {"y_array_empty", "[]"sv},
        {"y_array_ending_with_newline", "[\"a\"]"sv},
        {"y_array_false", "[false]"sv},
        {"y_array_heterogeneous", "[null, 1, \"1\", {}]"sv},
        {"y_array_null", "[null]"sv},
        {"y_array_with_1_and_newline", "[1\n]"sv},
        {"y_array_with_leading_space", " [1]"sv},
        {"y_array_with_several_null", "[1,null,null,null,2]"sv},
        {"y_array_with_trailing_space", "[2] "sv},
        {"y_number", "[123e65]"sv},
        {"y_number_0e+1", "[0e+1]"sv},
        {"y_number_0e1", "[0e1]"sv},
        {"y_number_after_space", "[ 4]"sv},
        {"y_number_double_close_to_zero",
         "[-0.000000000000000000000000000000000000000000000000000000000000000000000000000001]"sv},
        {"y_number_int_with_exp", "[20e1]"sv},
        {"y_number_minus_zero", "[-0]"sv},
        {"y_number_negative_int", "[-123]"sv},
        {"y_number_negative_one", "[-1]"sv},
        {"y_number_real_capital_e", "[1E22]"sv},
        {"y_number_real_capital_e_neg_exp", "[1E-2]"sv},
        {"y_number_real_capital_e_pos_exp", "[1E+2]"sv},
        {"y_number_real_exponent", "[123e45]"sv},
        {"y_number_real_fraction_exponent", "[123.456e78]"sv},
        {"y_number_real_neg_exp", "[1e-2]"sv},
        {"y_number_real_pos_exponent", "[1e+2]"sv},
        {"y_number_simple_int", "[123]"sv},
        {"y_number_simple_real", "[123.456789]"sv},
        {"y_object", "{\"asd\":\"sdf\", \"dfg\":\"fgh\"}"sv},
        {"y_object_basic", "{\"asd\":\"sdf\"}"sv},
        {"y_object_duplicated_key", "{\"a\":\"b\",\"a\":\"c\"}"sv},
        {"y_object_duplicated_key_and_value", "{\"a\":\"b\",\"a\":\"b\"}"sv},
        {"y_object_empty", "{}"sv},
        {"y_object_empty_key", "{\"\":0}"sv},
        {"y_object_escaped_null_in_key", "{\"foo\\u0000bar\": 42}"sv},
        {"y_object_extreme_numbers", "{ \"min\": -1.0e+28, \"max\": 1.0e+28 }"sv},
        {"y_object_simple", "{\"a\":[]}"sv},
        {"y_object_string_unicode", "{\"title\":\"\\u041f\\u043e\\u043b\\u0442\\u043e\\u0440\\u0430\" }"sv},
        {"y_object_with_newlines", "{\n\"a\": \"b\"\n}"sv},
        {"y_string_1_2_3_bytes_UTF-8_sequences", "[\"\\u0060\\u012a\\u12AB\"]"sv},
        {"y_string_accepted_surrogate_pair", "[\"\\uD801\\udc37\"]"sv},
        {"y_string_accepted_surrogate_pairs", "[\"\\ud83d\\ude39\\ud83d\\udc8d\"]"sv},
        {"y_string_allowed_escapes", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]"sv},
        {"y_string_backslash_and_u_escaped_zero", "[\"\\\\u0000\"]"sv},
        {"y_string_backslash_doublequotes", "[\"\\\"\"]"sv},
        {"y_string_comments", "[\"a/*b*/c/*d//e\"]"sv},
        {"y_string_double_escape_a", "[\"\\\\a\"]"sv},
        {"y_string_double_escape_n", "[\"\\\\n\"]"sv},
        {"y_string_escaped_control_character", "[\"\\u0012\"]"sv},
        {"y_string_escaped_noncharacter", "[\"\\uFFFF\"]"sv},
        {"y_string_in_array", "[\"asd\"]"sv},
        {"y_string_in_array_with_leading_space", "[ \"asd\"]"sv},
        {"y_string_last_surrogates_1_and_2", "[\"\\uDBFF\\uDFFF\"]"sv},
        {"y_string_nbsp_uescaped", "[\"new\\u00A0line\"]"sv},
        {"y_string_nonCharacterInUTF-8_U+10FFFF", "[\"\xF4\x8F\xBF\xBF\"]"sv},
        {"y_string_nonCharacterInUTF-8_U+FFFF", "[\"\xEF\xBF\xBF\"]"sv},
        {"y_string_null_escape", "[\"\\u0000\"]"sv},
        {"y_string_one-byte-utf-8", "[\"\\u002c\"]"sv},
        {"y_string_pi", "[\"\xCF\x80\"]"sv},
        {"y_string_reservedCharacterInUTF-8_U+1BFFF", "[\"\xF0\x9B\xBF\xBF\"]"sv},
        {"y_string_simple_ascii", "[\"asd \"]"sv},
        {"y_string_space", "\" \""sv},
        {"y_string_surrogates_U+1D11E_MUSICAL_SYMBOL_G_CLEF", "[\"\\uD834\\uDd1e\"]"sv},
        {"y_string_three-byte-utf-8", "[\"\\u0821\"]"sv},
        {"y_string_two-byte-utf-8", "[\"\\u0123\"]"sv},
        {"y_string_u+2028_line_sep", "[\"\xE2\x80\xA8\"]"sv},
        {"y_string_u+2029_par_sep", "[\"\xE2\x80\xA9\"]"sv},
        {"y_string_uEscape", "[\"\\u0061\\u30af\\u30EA\\u30b9\"]"sv},
        {"y_string_uescaped_newline", "[\"new\\u000Aline\"]"sv},
        {"y_string_unescaped_char_delete", "[\"\x7F\"]"sv},
        {"y_string_unicode", "[\"\\uA66D\"]"sv},
        {"y_string_unicodeEscapedBackslash", "[\"\\u005C\"]"sv},
        {"y_string_unicode_2", "[\"\xE2\x8D\x82\xE3\x88\xB4\xE2\x8D\x82\"]"sv},
        {"y_string_unicode_U+10FFFE_nonchar", "[\"\\uDBFF\\uDFFE\"]"sv},
        {"y_string_unicode_U+1FFFE_nonchar", "[\"\\uD83F\\uDFFE\"]"sv},
        {"y_string_unicode_U+200B_ZERO_WIDTH_SPACE", "[\"\\u200B\"]"sv},
        {"y_string_unicode_U+2064_invisible_plus", "[\"\\u2064\"]"sv},
        {"y_string_unicode_U+FDD0_nonchar", "[\"\\uFDD0\"]"sv},
        {"y_string_unicode_U+FFFE_nonchar", "[\"\\uFFFE\"]"sv},
        {"y_string_unicode_escaped_double_quote", "[\"\\u0022\"]"sv},
        {"y_string_utf8", "[\"\xE2\x82\xAC\xF0\x9D\x84\x9E\"]"sv},
        {"y_string_with_del_character", "[\"a\x7F"
                                        "a\"]"sv},
        {"y_structure_lonely_false", "false"sv},
        {"y_structure_lonely_int", "42"sv},
        {"y_structure_lonely_negative_real", "-0.1"sv},
        {"y_structure_lonely_null", "null"sv},
        {"y_structure_lonely_string", "\"asd\""sv},
        {"y_structure_lonely_true", "true"sv},
        {"y_structure_string_empty", "\"\""sv},
        {"y_structure_trailing_newline", "[\"a\"]\n"sv},
        {"y_structure_true_in_array", "[true]"sv},
        {"y_structure_whitespace_array", " [] "sv},
    };
    return cases;
}

// Texts the reader has to refuse. They cover wrong structure, such as [1,] with its trailing
// comma, and wrong spelling, such as 012 with a leading zero, .123 without a whole part, NaN,
// single quotes and unquoted keys. Reading comments is therefore no general leniency towards other
// JavaScript forms. Empty input and a lone space are in the list as well: a text without a value
// is an error and not a null.
const std::vector<Case>& MustRefuse() {
    // Several cases mark the edges of what the reader allows on purpose. A closed comment followed
    // by one more slash is refused, and so is a single slash after the object. A byte-order mark
    // with nothing behind it holds no value, and a mark cut short to two bytes is not skipped. The
    // NUL cases at the end depend on the sv suffix: {"a":1} followed by one NUL is eight
    // characters long, and the eighth must be refused, as must a NUL inside a line comment.
    static const std::vector<Case> cases = {
        {"n_array_1_true_without_comma", "[1 true]"sv},
        {"n_array_a_invalid_utf8", "[a\xE5]"sv},
        {"n_array_colon_instead_of_comma", "[\"\": 1]"sv},
        {"n_array_comma_after_close", "[\"\"],"sv},
        {"n_array_comma_and_number", "[,1]"sv},
        {"n_array_double_comma", "[1,,2]"sv},
        {"n_array_double_extra_comma", "[\"x\",,]"sv},
        {"n_array_extra_close", "[\"x\"]]"sv},
        {"n_array_extra_comma", "[\"\",]"sv},
        {"n_array_incomplete", "[\"x\""sv},
        {"n_array_incomplete_invalid_value", "[x"sv},
        {"n_array_inner_array_no_comma", "[3[4]]"sv},
        {"n_array_invalid_utf8", "[\xFF]"sv},
        {"n_array_items_separated_by_semicolon", "[1:2]"sv},
        {"n_array_just_comma", "[,]"sv},
        {"n_array_just_minus", "[-]"sv},
        {"n_array_missing_value", "[   , \"\"]"sv},
        {"n_array_newlines_unclosed", "[\"a\",\n4\n,1,"sv},
        {"n_array_number_and_comma", "[1,]"sv},
        {"n_array_number_and_several_commas", "[1,,]"sv},
        {"n_array_spaces_vertical_tab_formfeed", "[\"\va\"\f]"sv},
        {"n_array_star_inside", "[*]"sv},
        {"n_array_unclosed", "[\"\""sv},
        {"n_array_unclosed_trailing_comma", "[1,"sv},
        {"n_array_unclosed_with_new_lines", "[1,\n1\n,1"sv},
        {"n_array_unclosed_with_object_inside", "[{}"sv},
        {"n_incomplete_false", "[fals]"sv},
        {"n_incomplete_null", "[nul]"sv},
        {"n_incomplete_true", "[tru]"sv},
        {"n_multidigit_number_then_00", "123\0"sv},
        {"n_number_++", "[++1234]"sv},
        {"n_number_+1", "[+1]"sv},
        {"n_number_+Inf", "[+Inf]"sv},
        {"n_number_-01", "[-01]"sv},
        {"n_number_-1.0.", "[-1.0.]"sv},
        {"n_number_-2.", "[-2.]"sv},
        {"n_number_-NaN", "[-NaN]"sv},
        {"n_number_.-1", "[.-1]"sv},
        {"n_number_.2e-3", "[.2e-3]"sv},
        {"n_number_0.1.2", "[0.1.2]"sv},
        {"n_number_0.3e+", "[0.3e+]"sv},
        {"n_number_0.3e", "[0.3e]"sv},
        {"n_number_0.e1", "[0.e1]"sv},
        {"n_number_0_capital_E+", "[0E+]"sv},
        {"n_number_0_capital_E", "[0E]"sv},
        {"n_number_0e+", "[0e+]"sv},
        {"n_number_0e", "[0e]"sv},
        {"n_number_1.0e+", "[1.0e+]"sv},
        {"n_number_1.0e-", "[1.0e-]"sv},
        {"n_number_1.0e", "[1.0e]"sv},
        {"n_number_1_000", "[1 000.0]"sv},
        {"n_number_1eE2", "[1eE2]"sv},
        {"n_number_2.e+3", "[2.e+3]"sv},
        {"n_number_2.e-3", "[2.e-3]"sv},
        {"n_number_2.e3", "[2.e3]"sv},
        {"n_number_9.e+", "[9.e+]"sv},
        {"n_number_Inf", "[Inf]"sv},
        {"n_number_NaN", "[NaN]"sv},
        {"n_number_U+FF11_fullwidth_digit_one", "[\xEF\xBC\x91]"sv},
        {"n_number_expression", "[1+2]"sv},
        {"n_number_hex_1_digit", "[0x1]"sv},
        {"n_number_hex_2_digits", "[0x42]"sv},
        {"n_number_infinity", "[Infinity]"sv},
        {"n_number_invalid+-", "[0e+-1]"sv},
        {"n_number_invalid-negative-real", "[-123.123foo]"sv},
        {"n_number_minus_infinity", "[-Infinity]"sv},
        {"n_number_minus_sign_with_trailing_garbage", "[-foo]"sv},
        {"n_number_minus_space_1", "[- 1]"sv},
        {"n_number_neg_int_starting_with_zero", "[-012]"sv},
        {"n_number_neg_real_without_int_part", "[-.123]"sv},
        {"n_number_neg_with_garbage_at_end", "[-1x]"sv},
        {"n_number_real_garbage_after_e", "[1ea]"sv},
        {"n_number_real_without_fractional_part", "[1.]"sv},
        {"n_number_starting_with_dot", "[.123]"sv},
        {"n_number_with_alpha", "[1.2a-3]"sv},
        {"n_number_with_alpha_char", "[1.8011670033376514H-308]"sv},
        {"n_number_with_leading_zero", "[012]"sv},
        {"n_object_bad_value", "[\"x\", truth]"sv},
        {"n_object_bracket_key", "{[: \"x\"}"sv},
        {"n_object_comma_instead_of_colon", "{\"x\", null}"sv},
        {"n_object_double_colon", "{\"x\"::\"b\"}"sv},
        {"n_object_emoji", "{\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD}"sv},
        {"n_object_garbage_at_end", "{\"a\":\"a\" 123}"sv},
        {"n_object_key_with_single_quotes", "{key: 'value'}"sv},
        {"n_object_missing_colon", "{\"a\" b}"sv},
        {"n_object_missing_key", "{:\"b\"}"sv},
        {"n_object_missing_semicolon", "{\"a\" \"b\"}"sv},
        {"n_object_missing_value", "{\"a\":"sv},
        {"n_object_no-colon", "{\"a\""sv},
        {"n_object_non_string_key", "{1:1}"sv},
        {"n_object_non_string_key_but_huge_number_instead", "{9999E9999:1}"sv},
        {"n_object_repeated_null_null", "{null:null,null:null}"sv},
        {"n_object_several_trailing_commas", "{\"id\":0,,,,,}"sv},
        {"n_object_single_quote", "{'a':0}"sv},
        {"n_object_trailing_comma", "{\"id\":0,}"sv},
        {"n_object_trailing_comment_open", "{\"a\":\"b\"}/**//"sv},
        {"n_object_trailing_comment_slash_open_incomplete", "{\"a\":\"b\"}/"sv},
        {"n_object_two_commas_in_a_row", "{\"a\":\"b\",,\"c\":\"d\"}"sv},
        {"n_object_unquoted_key", "{a: \"b\"}"sv},
        {"n_object_unterminated-value", "{\"a\":\"a"sv},
        {"n_object_with_single_string", "{ \"foo\" : \"bar\", \"a\" }"sv},
        {"n_object_with_trailing_garbage", "{\"a\":\"b\"}#"sv},
        {"n_single_space", " "sv},
        {"n_string_1_surrogate_then_escape", "[\"\\uD800\\\"]"sv},
        {"n_string_1_surrogate_then_escape_u", "[\"\\uD800\\u\"]"sv},
        {"n_string_1_surrogate_then_escape_u1", "[\"\\uD800\\u1\"]"sv},
        {"n_string_1_surrogate_then_escape_u1x", "[\"\\uD800\\u1x\"]"sv},
        {"n_string_accentuated_char_no_quotes", "[\xC3\xA9]"sv},
        {"n_string_backslash_00", "[\"\\\0\"]"sv},
        {"n_string_escape_x", "[\"\\x00\"]"sv},
        {"n_string_escaped_backslash_bad", "[\"\\\\\\\"]"sv},
        {"n_string_escaped_ctrl_char_tab", "[\"\\\t\"]"sv},
        {"n_string_escaped_emoji", "[\"\\\xF0\x9F\x8C\x80\"]"sv},
        {"n_string_incomplete_escape", "[\"\\\"]"sv},
        {"n_string_incomplete_escaped_character", "[\"\\u00A\"]"sv},
        {"n_string_incomplete_surrogate", "[\"\\uD834\\uDd\"]"sv},
        {"n_string_incomplete_surrogate_escape_invalid", "[\"\\uD800\\uD800\\x\"]"sv},
        {"n_string_invalid-utf-8-in-escape", "[\"\\u\xE5\"]"sv},
        {"n_string_invalid_backslash_esc", "[\"\\a\"]"sv},
        {"n_string_invalid_unicode_escape", "[\"\\uqqqq\"]"sv},
        {"n_string_invalid_utf8_after_escape", "[\"\\\xE5\"]"sv},
        {"n_string_leading_uescaped_thinspace", "[\\u0020\"asd\"]"sv},
        {"n_string_no_quotes_with_bad_escape", "[\\n]"sv},
        {"n_string_single_doublequote", "\""sv},
        {"n_string_single_quote", "['single quote']"sv},
        {"n_string_single_string_no_double_quotes", "abc"sv},
        {"n_string_start_escape_unclosed", "[\"\\"sv},
        {"n_string_unescaped_ctrl_char", "[\"a\0a\"]"sv},
        {"n_string_unescaped_newline", "[\"new\nline\"]"sv},
        {"n_string_unescaped_tab", "[\"\t\"]"sv},
        {"n_string_unicode_CapitalU", "\"\\UA66D\""sv},
        {"n_string_with_trailing_garbage", "\"\"x"sv},
        {"n_structure_<.>", "<.>"sv},
        {"n_structure_<null>", "[<null>]"sv},
        {"n_structure_U+2060_word_joined", "[\xE2\x81\xA0]"sv},
        {"n_structure_UTF8_BOM_no_data", "\xEF\xBB\xBF"sv},
        {"n_structure_array_trailing_garbage", "[1]x"sv},
        {"n_structure_array_with_extra_array_close", "[1]]"sv},
        {"n_structure_array_with_unclosed_string", "[\"asd]"sv},
        {"n_structure_ascii-unicode-identifier", "a\xC3\xA5"sv},
        {"n_structure_capitalized_True", "[True]"sv},
        {"n_structure_close_unopened_array", "1]"sv},
        {"n_structure_comma_instead_of_closing_brace", "{\"x\": true,"sv},
        {"n_structure_double_array", "[][]"sv},
        {"n_structure_end_array", "]"sv},
        {"n_structure_incomplete_UTF8_BOM", "\xEF\xBB{}"sv},
        {"n_structure_lone-invalid-utf-8", "\xE5"sv},
        {"n_structure_lone-open-bracket", "["sv},
        {"n_structure_no_data", ""sv},
        {"n_structure_null-byte-outside-string", "[\0]"sv},
        {"n_structure_number_with_trailing_garbage", "2@"sv},
        {"n_structure_object_followed_by_closing_object", "{}}"sv},
        {"n_structure_object_unclosed_no_value", "{\"\":"sv},
        {"n_structure_object_with_trailing_garbage", "{\"a\": true} \"x\""sv},
        {"n_structure_open_array_apostrophe", "['"sv},
        {"n_structure_open_array_comma", "[,"sv},
        {"n_structure_open_array_open_object", "[{"sv},
        {"n_structure_open_array_open_string", "[\"a"sv},
        {"n_structure_open_array_string", "[\"a\""sv},
        {"n_structure_open_object", "{"sv},
        {"n_structure_open_object_close_array", "{]"sv},
        {"n_structure_open_object_comma", "{,"sv},
        {"n_structure_open_object_open_array", "{["sv},
        {"n_structure_open_object_open_string", "{\"a"sv},
        {"n_structure_open_object_string_with_apostrophes", "{'a'"sv},
        {"n_structure_open_open", "[\"\\{[\"\\{[\"\\{[\"\\{"sv},
        {"n_structure_single_eacute", "\xE9"sv},
        {"n_structure_single_star", "*"sv},
        {"n_structure_trailing_#", "{\"a\":\"b\"}#{}"sv},
        {"n_structure_uescaped_LF_before_string", "[\\u000A\"\"]"sv},
        {"n_structure_unclosed_array", "[1"sv},
        {"n_structure_unclosed_array_partial_null", "[ false, nul"sv},
        {"n_structure_unclosed_array_unfinished_false", "[ true, fals"sv},
        {"n_structure_unclosed_array_unfinished_true", "[ false, tru"sv},
        {"n_structure_unclosed_object", "{\"asd\":\"asd\""sv},
        {"n_structure_unicode-identifier", "\xC3\xA5"sv},
        {"n_structure_whitespace_formfeed", "[\f]"sv},
        // Text after a NUL byte is trailing text like any other.
        {"nul_then_garbage_after_array", "[1]\0garbage"sv},
        {"nul_then_second_object", "{\"a\":1}\0{\"b\":"sv},
        {"nul_after_value_only", "{\"a\":1}\0"sv},
        {"nul_inside_line_comment", "[1] // c\0 x"sv},
    };
    return cases;
}

} // namespace

// Goes through the whole list with EXPECT, so one refused text does not hide the others and a
// single run names all that fail.
TEST(JsonConformanceTest, EveryMustAcceptCaseOfTheSuiteIsRead) {
    for (const auto& c : MustAccept()) {
        EXPECT_TRUE(Accepts(c.text)) << c.name;
    }
}

// The small cases come from the list. The two deep ones are built here because their size would
// not fit a literal in the table.
TEST(JsonConformanceTest, EveryMustRefuseCaseOfTheSuiteIsAReaderError) {
    for (const auto& c : MustRefuse()) {
        // A text that is wrongly read is reported by name. A text refused with some other
        // exception type ends this loop instead, because Accepts does not catch it.
        EXPECT_FALSE(Accepts(c.text)) << c.name;
    }
    // n_structure_100000_opening_arrays and its open-object twin: refused, and by the depth limit before
    // the reader runs out of stack.
    EXPECT_FALSE(Accepts(std::string(100000, '[')));
    // Nests through objects, which take a different route to the next level than arrays do: each
    // one needs a key and a colon before its value can open another object.
    std::string objects;
    // Each round adds the five characters {"a": and one level of nesting, so the text ends up
    // 250,000 characters long and 50,000 levels deep, with nothing closed.
    for (int i = 0; i < 50000; ++i) {
        objects += "{\"a\":";
    }
    // Both deep texts are unclosed and would be refused at their end in any case. What counts is
    // that the call returns at all: running out of stack is not an exception that Accepts could
    // catch, it would end the whole test program. A change to the depth limit has to keep that
    // true for the stack of the thread that parses.
    EXPECT_FALSE(Accepts(objects));
}

// Where the suite leaves the answer to the reader, this reader's answer is pinned, so that it changes
// only on purpose.
TEST(JsonConformanceTest, ARefusedNumberIsNotQuotedInTheMessage) {
    // Correctly written JSON, but far above the largest double, which is about 1.8e308. The
    // refusal is thus about the range and not the spelling. The text is kept in a variable because
    // it is used twice, once to build the input and once to search the message.
    const std::string huge = "1e99999";
    try {
        (void)JsonValue::Parse("[" + huge + "]");
        // Reached when Parse returns normally. Without this line a reader that accepted the number
        // would let the test pass, as the check on the message sits in the handler and would never
        // run.
        ADD_FAILURE() << "a number beyond a double's range was read";
    } catch (const JsonReaderException& e) {
        // Looks for the number exactly as it was written in the input. The message may say what
        // went wrong and where, but must not repeat that text. On failure the whole message is
        // printed.
        EXPECT_EQ(std::string::npos, std::string(e.what()).find(huge)) << e.what();
    }
}

// Pins the answers to texts on which readers may differ, together with the comment cases, whose
// names begin with n_ although this reader accepts them. A failure here means that the behaviour
// has changed, which may be intended; the expected answer is then changed along with the reader.
TEST(JsonConformanceTest, ImplementationDefinedCasesKeepTheirAnswers) {
    // Like Case, with the expected answer added, since this table mixes texts that are read with
    // texts that are refused.
    struct Pinned {
        const char* name;
        std::string_view text;
        bool accepted;
    };
    const Pinned cases[] = {
        // Comments are this reader's extension.
        {"n_object_trailing_comment", "{\"a\":\"b\"}/**/"sv, true},
        {"n_object_trailing_comment_slash_open", "{\"a\":\"b\"}//"sv, true},
        {"n_structure_object_with_comment", "{\"a\":/*comment*/\"b\"}"sv, true},
        // A byte-order mark before the value is skipped.
        {"i_structure_UTF-8_BOM_empty_object", "\xEF\xBB\xBF{}"sv, true},
        // A number beyond a double's range is refused; a long integer reads as a double.
        {"i_number_huge_exp", "[0.4e00669999999999999999999999999999999999999999999999999999999999999]"sv,
         false},
        {"i_number_double_huge_neg_exp", "[123.456e-789]"sv, true},
        {"i_number_very_big_negative_int", "[-237462374673276894279832749832423479823246327846]"sv, true},
        // Strings must be well-formed UTF-8 and surrogates must pair.
        {"i_string_invalid_utf-8", "[\"\xFF\"]"sv, false},
        {"i_string_lone_utf8_continuation_byte", "[\"\x81\"]"sv, false},
        {"i_string_overlong_sequence_2_bytes", "[\"\xC0\xAF\"]"sv, false},
        {"i_string_UTF-16LE_with_BOM", "\xFF\xFE[\0\"\0\xE9\0\"\0]\0"sv, false},
        {"i_string_1st_surrogate_but_2nd_missing", "[\"\\uDADA\"]"sv, false},
        {"i_string_incomplete_surrogate_pair", "[\"\\uDd1ea\"]"sv, false},
        {"i_string_lone_second_surrogate", "[\"\\uDFAA\"]"sv, false},
    };
    for (const auto& c : cases) {
        // Compares both ways, so the test fails when a refused text starts to be read as well as
        // when an accepted one stops being read.
        EXPECT_EQ(c.accepted, Accepts(c.text)) << c.name;
    }
}
