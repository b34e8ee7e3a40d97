#pragma once

// The page's form for vuzo-editor's UploadEx, read from a small XML file:
//   <form action="http://..." target="frame">
//     <input type="text" name="title" value="..." checked="true"/>
//     <textarea name="memo">text</textarea>
//     <select name="kind" selectedIndex="0" value="b"/>
//     <object classid="CLSID:..." name="album"/>
//   </form>
// Elements keep their order; any other element is one the upload skips.
// Window thread only.

#include "editor/HtmlForm.h"
#include "platform/com/ComPtr.h"

#include <string>

// The form, or null with the reason in error.
ComPtr<IHTMLFormElement> loadFormFile(const std::string& cp949Path, std::string& error);
