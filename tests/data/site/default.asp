<%@ Language=VBScript %>
<!--#include file="lib/utils.inc"-->
<html>
<head><title>Shop</title></head>
<body>
<%
' Greets the visitor by name.
' Falls back to "guest" when the name is empty.
Function Greet(name)
    If name = "" Then name = "guest"
    Greet = "Hello, " & name
End Function

Sub ShowMenu()
    Response.Write "<ul></ul>"
End Sub
%>
<p><%= Greet(Request("name")) %></p>
<script language="javascript">
// Runs in the browser, not on the server.
function clientOnly() {
}
</script>
<%
'==============================
' Keeps the basket of one visitor.
Class Basket
    ' Number of items in the basket.
    Public Property Get Count()
        Count = 0
    End Property
End Class
%>
</body>
</html>
