<%
' FrontPage metadata: must never be documented.
Function ShouldNotAppear()
End Function
%>
