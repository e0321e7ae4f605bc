// Deltas as the HTML fragment other programs and e-mail recipients receive.

#include <gtest/gtest.h>

#include "rich_text/quill_delta_to_html.h"

namespace vx::test {
namespace {

namespace quill = views::quill;

// Each row is converted whole and compared as one string, so the order of attributes, of style
// properties and the spacing between them all matter. A line's closing newline ends its element
// and adds no break, so "a\nb\n" gives one <br/>. Neighbouring lines with equal block attributes
// share an element, as the two header-2 lines do. Style lands on the outermost inline element: on
// <strong> for a bold run, on <a> once there is a link. Inline code without a link drops its
// colour.
TEST(QuillDeltaToHtml, Goldens) {
  // The literals use the j delimiter because some rows contain a bracket followed by a quote, as
  // in "rgb(1, 2, 3)", which would end a plain raw string early.
  struct Case {
    // Numbers are exercised in several forms: size 14 becomes 14.0pt, the text "10.5" becomes
    // 10.5pt and "large" becomes 18pt. Header 9 is held to h6. Each indent level is worth 3em, so
    // indent 2 gives 6.0em, on the right side when the line is rtl.
    const char* delta;
    // An empty delta gives an empty string, but a lone newline still gives a paragraph. An "&amp;"
    // already in the text is not escaped a second time. In a raw literal the backslash of '\2611'
    // stays as it is, so the expected text holds a CSS escape.
    const char* html;
  } cases[] = {
      {R"j([])j", ""},
      {R"j([{"insert":"\n"}])j", "<p><br/></p>"},
      {R"j([{"insert":"plain\n"}])j", "<p>plain</p>"},
      {R"j([{"insert":"a\nb\n"}])j", "<p>a<br/>b</p>"},
      {R"j([{"insert":"a\n\nb\n"}])j", "<p>a<br/><br/>b</p>"},
      {R"j([{"insert":"w","attributes":{"bold":true,"color":"#FF0F2955"}},{"insert":"\n"}])j",
       R"j(<p><strong style="color:#0F2955">w</strong></p>)j"},
      // The stored colour is alpha first: opaque red stays red.
      {R"j([{"insert":"r","attributes":{"color":"#FFFF0000"}},{"insert":"\n"}])j",
       R"j(<p><span style="color:#FF0000">r</span></p>)j"},
      {R"j([{"insert":"x","attributes":{"link":"example.com"}},{"insert":"\n"}])j",
       R"j(<p><a href="unsafe:example.com" target="_blank">x</a></p>)j"},
      {R"j([{"insert":"x","attributes":{"link":"  https://a.example/?q=1&r=\"2\""}},{"insert":"\n"}])j",
       R"j(<p><a href="https://a.example/?q=1&amp;r=&quot;2&quot;" target="_blank">x</a></p>)j"},
      {R"j([{"insert":"x","attributes":{"link":"javascript:alert(1)"}},{"insert":"\n"}])j",
       R"j(<p><a href="unsafe:javascript:alert(1)" target="_blank">x</a></p>)j"},
      {R"j([{"insert":"a & b / c <d> \"e\" 'f' &amp;\n"}])j",
       "<p>a &amp; b &#47; c &lt;d&gt; &quot;e&quot; &#39;f&#39; &amp;</p>"},
      {R"j([{"insert":"s","attributes":{"size":14}},{"insert":"t","attributes":{"size":"large"}},{"insert":"u","attributes":{"size":"10.5"}},{"insert":"\n"}])j",
       R"j(<p><span style="font-size:14.0pt">s</span><span style="font-size:18pt">t</span><span style="font-size:10.5pt">u</span></p>)j"},
      {R"j([{"insert":"x"},{"insert":"\n","attributes":{"indent":1}}])j", R"j(<p style="padding-left:3.0em">x</p>)j"},
      {R"j([{"insert":"x"},{"insert":"\n","attributes":{"indent":2,"direction":"rtl"}}])j",
       R"j(<p style="padding-right:6.0em;direction:rtl; text-align:inherit">x</p>)j"},
      {R"j([{"insert":"x"},{"insert":"\n","attributes":{"align":"center"}}])j",
       R"j(<p style="text-align:center">x</p>)j"},
      {R"j([{"insert":"c","attributes":{"color":"#abc","background":"Yellow"}},{"insert":"\n"}])j",
       R"j(<p><span style="color:#AABBCC;background-color:yellow">c</span></p>)j"},
      {R"j([{"insert":"c","attributes":{"color":"rgb(1, 2, 3)"}},{"insert":"d","attributes":{"color":"url(x)"}},{"insert":"\n"}])j",
       R"j(<p><span style="color:rgb(1, 2, 3)">c</span>d</p>)j"},
      {R"j([{"insert":"f","attributes":{"font":"Inter"}},{"insert":"g","attributes":{"font":"serif"}},{"insert":"\n"}])j",
       R"j(<p><span style="font-family:'Inter',Arial,sans-serif">f</span><span style="font-family: Georgia, Times New Roman, serif">g</span></p>)j"},
      {R"j([{"insert":"T"},{"insert":"\n","attributes":{"header":1}}])j", "<h1>T</h1>"},
      {R"j([{"insert":"A"},{"insert":"\n","attributes":{"header":2}},{"insert":"B"},{"insert":"\n","attributes":{"header":2}}])j",
       "<h2>A<br/>B</h2>"},
      {R"j([{"insert":"intro\nT"},{"insert":"\n","attributes":{"header":9}},{"insert":"after\n"}])j",
       "<p>intro</p><h6>T</h6><p>after</p>"},
      {R"j([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"b"},{"insert":"\n","attributes":{"list":"bullet"}}])j",
       "<ul><li>a</li><li>b</li></ul>"},
      {R"j([{"insert":"1"},{"insert":"\n","attributes":{"list":"ordered"}},{"insert":"b"},{"insert":"\n","attributes":{"list":"bullet"}}])j",
       "<ol><li>1</li></ol><ul><li>b</li></ul>"},
      {R"j([{"insert":"a"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"b"},{"insert":"\n","attributes":{"list":"bullet","indent":1}},{"insert":"c"},{"insert":"\n","attributes":{"list":"bullet"}}])j",
       "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>"},
      {R"j([{"insert":"done"},{"insert":"\n","attributes":{"list":"checked"}},{"insert":"todo"},{"insert":"\n","attributes":{"list":"unchecked"}}])j",
       R"j(<ul><li style="list-style-type:'\2611';padding-left: 0.5em;" data-checked="true">done</li><li style="list-style-type:'\2610';padding-left: 0.5em;" data-checked="false">todo</li></ul>)j"},
      {R"j([{"insert":"q"},{"insert":"\n","attributes":{"blockquote":true}}])j",
       R"j(<blockquote style="border-left: 4px solid #ccc;padding-left: 16px">q</blockquote>)j"},
      {R"j([{"insert":"x < 1","attributes":{"bold":true}},{"insert":"\n","attributes":{"code-block":true}},{"insert":"y"},{"insert":"\n","attributes":{"code-block":true}}])j",
       "<pre>x &lt; 1\ny</pre>"},
      {R"j([{"insert":"k","attributes":{"code":true,"color":"#123456"}},{"insert":"\n"}])j", "<p><code>k</code></p>"},
      {R"j([{"insert":"all","attributes":{"code":true,"underline":true,"strike":true,"italic":true,"bold":true,"link":"https://x.example","color":"red"}},{"insert":"\n"}])j",
       R"j(<p><a style="color:red" href="https://x.example" target="_blank"><strong><em><s><u><code>all</code></u></s></em></strong></a></p>)j"},
      {R"j([{"insert":"a"},{"insert":{"image":"https://x.example/p.png"}},{"insert":"\n"}])j",
       R"j(<p>a<img style="max-width: 100%;object-fit: contain" src="https://x.example/p.png"/></p>)j"},
  };
  for (const Case& c : cases) {
    // All rows share one expectation, so the trace is what tells which delta failed.
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(quill::quillDeltaToHtml(Json::parse(c.delta)), QString::fromUtf8(c.html));
  }
}

// Eight digits are ambiguous about where alpha sits. The rows read it first, as in "#80112233" to
// "#112233", but take a trailing FF as alpha when the value does not also start with FF:
// "#0F2955FF" gives "#0F2955", while "#FFAABBFF" gives "#AABBFF".
TEST(QuillDeltaToHtml, ColoursNormalise) {
  struct Case {
    // Surrounding blanks are trimmed first, then three digits are doubled: " #abc " becomes
    // "#AABBCC".
    const char* in;
    // Hex digits come out in capitals and names in small letters. Five bare digits only gain the
    // "#", with nothing padded or expanded.
    const char* out;
    // A blank colour must give an empty string here, not "color:" with nothing after it.
    const char* property;
  } cases[] = {
      {"#FF0F2955", "#0F2955", "color:#0F2955"},
      {"#FFFF0000", "#FF0000", "color:#FF0000"},
      {"#0F2955FF", "#0F2955", "color:#0F2955"},
      {"#80112233", "#112233", "color:#112233"},
      {"#FFAABBFF", "#AABBFF", "color:#AABBFF"},
      {" #abc ", "#AABBCC", "color:#AABBCC"},
      {"#a1b2c3", "#A1B2C3", "color:#A1B2C3"},
      {"RoyalBlue", "royalblue", "color:royalblue"},
      {"rgb(1, 2, 3)", "rgb(1, 2, 3)", "color:rgb(1, 2, 3)"},
      {"   ", "", ""},
      {"12345", "#12345", "color:#12345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(quill::normalizeQuillColor(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    // The raw input is passed, not the normalised one, so the property function has to normalise
    // for itself.
    EXPECT_EQ(quill::_wordColorProperty(QString::fromUtf8(c.in)), QString::fromUtf8(c.property));
  }
  EXPECT_EQ(quill::_wordBackgroundProperty(QStringLiteral("#FF0F2955")), QStringLiteral("background-color:#0F2955"));
  // A null string gives no declaration at all, so a caller can join the result without testing for
  // a missing colour.
  EXPECT_EQ(quill::_wordBackgroundProperty(QString()), QString());
}

}  // namespace
}  // namespace vx::test
